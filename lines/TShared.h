#pragma once

#include <cstddef>
#include <new>
#include <utility>

// A bounded stack of freed blocks of one size and alignment, reused before the heap is asked
// again. An edit frees and allocates a path of nodes at a time; glibc's caches hold only a few
// blocks of a size, and std::pmr's pool measured slower than malloc here. Trivially destructible,
// so it stays usable while static objects are destroyed; what a thread keeps when it ends (at
// most kMaxKept blocks) is not returned: the program keeps its lines on its one thread. Sanitizer
// builds go to the heap directly, so that a block used after its release is caught.
template <std::size_t BlockSize, std::size_t Align>
class TRecycler {
public:
    static constexpr int kMaxKept = 1024;

    void* take(std::size_t size)
    {
        if (!top_ || size != BlockSize)
            return allocate(size);
        --kept_;
        return std::exchange(top_, top_->next);
    }
    void give(void* block)
    {
        if (kept_ == kMaxKept) {
            release(block);
            return;
        }
        ++kept_;
        top_ = new (block) Free{top_};
    }

private:
    static constexpr bool kOverAligned = Align > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static void* allocate(std::size_t size)
    {
        if constexpr (kOverAligned)
            return ::operator new(size, std::align_val_t(Align));
        else
            return ::operator new(size);
    }
    static void release(void* block)
    {
        if constexpr (kOverAligned)
            ::operator delete(block, std::align_val_t(Align));
        else
            ::operator delete(block);
    }

    struct Free {
        Free* next;
    };
    Free* top_ = nullptr;
    int kept_ = 0;
};

// Shared ownership of an immutable value through a plain, unsynchronised count. The line trees
// belong to the one thread that made them, and a locked count costs more than the rest of an
// edit, which copies a path of nodes, each taking and dropping several references. Align, where
// given, is the alignment of each value's block: a cache line keeps a value that is read on every
// step of a descent within one line, wherever the heap puts it.
template <class T, std::size_t Align = 0>
class TShared {
public:
    TShared() = default;
    TShared(std::nullptr_t) {}

    template <class... Args>
    static TShared make(Args&&... args)
    {
        return TShared(new Block(T{std::forward<Args>(args)...}));
    }

    TShared(const TShared& other) : block_(other.block_)
    {
        if (block_)
            ++block_->refs;
    }
    TShared(TShared&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    TShared& operator=(TShared other) noexcept
    {
        std::swap(block_, other.block_);
        return *this;
    }
    ~TShared()
    {
        if (block_ && --block_->refs == 0)
            delete block_;
    }

    const T* get() const { return block_; }
    const T& operator*() const { return *block_; }
    const T* operator->() const { return block_; }
    explicit operator bool() const { return block_ != nullptr; }

private:
    // The count follows the value as a derived member, so it can sit in the value's tail padding.
    struct alignas(Align ? Align : alignof(T)) Block : T {
        // Built from the value, not as an aggregate, which the compiler first fills with zeros.
        explicit Block(T&& value) : T(std::move(value)) {}
        std::size_t refs = 1;

#ifndef MORANDEL_HEAP_ONLY
        static void* operator new(std::size_t size) { return recycler().take(size); }
        static void operator delete(void* p) { recycler().give(p); }
        static auto& recycler()
        {
            static thread_local constinit TRecycler<sizeof(Block), alignof(Block)> blocks;
            return blocks;
        }
#endif
    };
    explicit TShared(Block* block) : block_(block) {}
    Block* block_ = nullptr;
};
