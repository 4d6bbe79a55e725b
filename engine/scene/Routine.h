#pragma once

#include <charconv>
#include <coroutine>
#include <exception>
#include <functional>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {

// What a suspended routine waits for. Every wait lasts at least until the next frame.
struct WaitRequest {
    enum class Kind { NextFrame, Seconds, UnscaledSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    std::coroutine_handle<> child;  // Kind::Child: a nested routine that runs to its end first
};

// A routine: a C++20 coroutine owned by a component and resumed by the scene once per frame
// after the every-frame step. Write one as a function returning Routine that uses
// `co_await wait::Seconds(1)` and the other waits below; `co_await SomeRoutine()` runs a nested
// routine to its end before going on.
class Routine {
  public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle awaiting) {
        awaiting.promise().wait = {WaitRequest::Kind::Child, 0, {}, release()};
    }
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

namespace wait {

struct Awaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline Awaiter NextFrame() {
    return {{WaitRequest::Kind::NextFrame, 0, {}, {}}};
}
// Seconds as the caller wrote them. A float stands for the decimal it was written as: 0.55f is
// 0.55 s, not the 0.550000012 s of its binary value, which would resume a frame late where 0.55 s
// falls on a frame boundary (game time is summed in doubles, exact to far below a float's step).
template <typename T>
requires std::is_arithmetic_v<T>
double WrittenSeconds(T s) {
    if constexpr (std::is_same_v<T, float>) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, s);
        double value = s;
        if (written.ec == std::errc()) std::from_chars(text, written.ptr, value);
        return value;
    } else {
        return static_cast<double>(s);
    }
}

// Resumes in the first frame by which `s` seconds of scaled game time have passed.
template <typename T>
requires std::is_arithmetic_v<T> Awaiter Seconds(T s) {
    return {{WaitRequest::Kind::Seconds, WrittenSeconds(s), {}, {}}};
}
// The same in unscaled time: runs on while the time scale is 0.
template <typename T>
requires std::is_arithmetic_v<T> Awaiter UnscaledSeconds(T s) {
    return {{WaitRequest::Kind::UnscaledSeconds, WrittenSeconds(s), {}, {}}};
}
// Resumes in the first later frame in which `condition` holds.
inline Awaiter Until(std::function<bool()> condition) {
    return {{WaitRequest::Kind::Until, 0, std::move(condition), {}}};
}

}  // namespace wait

// Identifies one started routine; stays valid (and harmless) after it ends.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
