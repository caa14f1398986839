/*
 * Checks that a document, held as its text split at line breaks, is counted and extended by whole
 * lines, so that an empty last entry, left by a closing break, is not taken for a line.
 */
#include "TLinesDocument.h"

#include "LinesVector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

struct DocumentCase {
    const char* name;
    Lines document;  // the text split at its line breaks
    TCount count;
    Lines afterAdding;  // the document after adding the lines "x" and "y"
};

class TLinesDocumentCases : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(TLinesDocumentCases, CountsAndAppends)
{
    const DocumentCase& c = GetParam();
    const TLines document = TLines::fromVector(c.document);
    EXPECT_EQ(TLinesDocument::lineCount(document), c.count);
    EXPECT_EQ(toVector(TLinesDocument::appended(document, TLines::fromVector({"x", "y"}))), c.afterAdding);
    // Adding nothing leaves the document as it was, so an unfinished line gets no break.
    EXPECT_EQ(toVector(TLinesDocument::appended(document, TLines())), c.document);
}

// {"a"} and {"a", ""} both count 1 line and grow to the same result: added lines go before the
// closing empty entry, which is supplied if absent.
INSTANTIATE_TEST_SUITE_P(
    Texts, TLinesDocumentCases,
    ::testing::Values(
        DocumentCase{"empty_text", {""}, 0, {"x", "y", ""}},
        DocumentCase{"unfinished_line", {"a"}, 1, {"a", "x", "y", ""}},
        DocumentCase{"ends_in_break", {"a", ""}, 1, {"a", "x", "y", ""}},
        DocumentCase{"empty_line_then_break", {"a", "", ""}, 2, {"a", "", "x", "y", ""}},
        DocumentCase{"lone_break", {"", ""}, 1, {"", "x", "y", ""}},
        DocumentCase{"typed_after_listed_lines", {"a", "b", "typed"}, 3, {"a", "b", "typed", "x", "y", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
