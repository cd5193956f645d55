// A pool of a store's database connections: at most `size`, opened as they
// are first needed, each lent to one caller at a time and given back when
// its lease ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace classroom {

template <class Connection> class Pool {
public:
    // `open` makes a new connection; `mend` (may be empty) makes a lent one
    // usable again when it was found broken, or throws.
    Pool(size_t size, std::function<std::unique_ptr<Connection>()> open,
         std::function<void(Connection&)> mend = nullptr)
        : size_(size), open_(std::move(open)), mend_(std::move(mend))
    {}

    // The first connection, made by the store (which migrates through it).
    void add(std::unique_ptr<Connection> c)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(c.get());
        all_.push_back(std::move(c));
    }

    class Lease {
    public:
        Lease(Pool* pool, Connection* c) : pool_(pool), c_(c) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_->give_back(c_); }
        Connection* operator->() { return c_; }
        Connection& operator*() { return *c_; }

    private:
        Pool* pool_;
        Connection* c_;
    };

    Lease lease()
    {
        std::unique_lock lock(mutex_);
        if (free_.empty() && all_.size() < size_) {
            lock.unlock();
            auto fresh = open_();
            lock.lock();
            all_.push_back(std::move(fresh));
            return Lease{this, all_.back().get()};
        }
        cv_.wait(lock, [&] { return !free_.empty(); });
        Connection* c = free_.back();
        free_.pop_back();
        lock.unlock();
        if (mend_) {
            try {
                mend_(*c);
            } catch (...) {
                give_back(c);
                throw;
            }
        }
        return Lease{this, c};
    }

private:
    void give_back(Connection* c)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(c);
        cv_.notify_one();
    }

    size_t size_;
    std::function<std::unique_ptr<Connection>()> open_;
    std::function<void(Connection&)> mend_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Connection>> all_;
    std::vector<Connection*> free_;
};

} // namespace classroom
