#pragma once

#include "RandomSoak.h"
#include "TLines.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// Random edits of a line sequence and of a vector model side by side, for the tests of the line
// store and of what works over it. Sizes stay small, so that every step can compare the whole
// sequence, and the trees pass through every rotation case.

using Model = std::vector<std::string>;

// Lines [first, first + count) of the model, clipped like TLines::slice.
inline Model sliceOf(const Model& model, size_t first, size_t count)
{
    first = std::min(first, model.size());
    count = std::min(count, model.size() - first);
    return Model(model.begin() + long(first), model.begin() + long(first + count));
}

inline TCount bytesOf(const Model& model)
{
    TCount bytes = 0;
    for (const std::string& line : model)
        bytes += line.size();
    return bytes;
}

// Every sequence it makes is built with `capacities`.
class TRandomEdits {
public:
    explicit TRandomEdits(unsigned seed, TLines::Capacities capacities = {}) : rng(seed), capacities(capacities) {}

    std::mt19937 rng;
    TLines::Capacities capacities;

    TLines build(const Model& lines) const { return TLines::fromVector(lines, capacities); }

    size_t pick(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound)(rng); }

    Model randomLines(size_t maxCount)
    {
        Model lines(pick(maxCount));
        for (auto& line : lines)
            line = "l" + std::to_string(pick(999));
        return lines;
    }

    void step(TLines& lines, Model& model)
    {
        switch (pick(5)) {
        case 0: {
            const Model tail = randomLines(40);
            lines = lines.concat(build(tail));
            model.insert(model.end(), tail.begin(), tail.end());
            break;
        }
        case 1: {
            const size_t first = pick(model.size() + 2), count = pick(model.size() + 2);
            lines = lines.slice(first, count);
            model = sliceOf(model, first, count);
            break;
        }
        case 2: {
            const size_t first = pick(model.size()), count = pick(12);
            const Model with = randomLines(12);
            lines = lines.replaced(first, count, build(with));
            const Model tail = sliceOf(model, first + count, model.size());
            model.resize(first);
            model.insert(model.end(), with.begin(), with.end());
            model.insert(model.end(), tail.begin(), tail.end());
            break;
        }
        case 3:
            if (!model.empty()) {
                const size_t index = pick(model.size() - 1);
                lines = lines.withLine(index, "w" + std::to_string(index));
                model[index] = "w" + std::to_string(index);
            }
            break;
        case 4: {
            // A sequence joined with itself shares one subtree on both sides of the new node.
            const std::string middle = "m" + std::to_string(pick(9));
            if (model.size() < 200) {
                lines = TLines::join(lines, middle, lines);
                Model doubled = model;
                doubled.push_back(middle);
                doubled.insert(doubled.end(), model.begin(), model.end());
                model = doubled;
            }
            break;
        }
        default:
            lines = lines.pushBack("p");
            model.push_back("p");
        }
    }
};

// Capacities the random tests run with: as built, one line a node (every split copies or makes a
// span), and tiny bundles split by lines and by bytes, with every flat subtree split as a span.
struct TCapacityCase {
    const char* name;
    TLines::Capacities capacities;
};

inline const TCapacityCase kCapacityCases[] = {
    {"default", {}},
    {"one_line_bundles", {.bundleLines = 1}},
    {"tiny_bundles_all_spans", {.minSpanHeight = 1, .bundleLines = 3, .bundleBytes = 8}},
};
