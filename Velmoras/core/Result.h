#pragma once

#include <QtGlobal>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace velmoras {

namespace detail {

// Reading the value of a failure or the error of a success is a programming error: it stops the
// process in every build, with a message, instead of reading the wrong alternative.
[[noreturn]] inline void resultMisuse(const char* what) {
    qFatal("Result misuse: %s", what);
    std::abort();
}

}  // namespace detail

// The outcome of an operation that can fail: either a value of type T or an error of type E,
// never both, never neither. Made with success(...) or failure(...); test it with ok() or in a
// condition, then read value() or error(). T and E may be the same type.
template <typename T, typename E>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T> && !std::is_reference_v<E>, "Result holds values, not references");

public:
    using ValueType = T;
    using ErrorType = E;

    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool ok() const noexcept { return state_.index() == 0; }
    explicit operator bool() const noexcept { return ok(); }

    const T& value() const& {
        requireValue();
        return *std::get_if<0>(&state_);
    }
    T& value() & {
        requireValue();
        return *std::get_if<0>(&state_);
    }
    T&& value() && {
        requireValue();
        return std::move(*std::get_if<0>(&state_));
    }

    const E& error() const& {
        requireError();
        return *std::get_if<1>(&state_);
    }
    E& error() & {
        requireError();
        return *std::get_if<1>(&state_);
    }
    E&& error() && {
        requireError();
        return std::move(*std::get_if<1>(&state_));
    }

    // The value, or `fallback` when this is a failure.
    template <typename U>
    T valueOr(U&& fallback) const& {
        return ok() ? *std::get_if<0>(&state_) : static_cast<T>(std::forward<U>(fallback));
    }
    template <typename U>
    T valueOr(U&& fallback) && {
        return ok() ? std::move(*std::get_if<0>(&state_)) : static_cast<T>(std::forward<U>(fallback));
    }

private:
    template <std::size_t Index, typename A>
    Result(std::in_place_index_t<Index> index, A&& argument) : state_(index, std::forward<A>(argument)) {}

    void requireValue() const {
        if (!ok()) detail::resultMisuse("value() of a failure");
    }
    void requireError() const {
        if (ok()) detail::resultMisuse("error() of a success");
    }

    std::variant<T, E> state_;
};

// The outcome of an operation that returns nothing but can fail.
template <typename E>
class [[nodiscard]] Result<void, E> {
    static_assert(!std::is_reference_v<E>, "Result holds values, not references");

public:
    using ValueType = void;
    using ErrorType = E;

    static Result success() { return Result(std::nullopt); }
    static Result failure(E error) { return Result(std::optional<E>(std::move(error))); }

    bool ok() const noexcept { return !error_.has_value(); }
    explicit operator bool() const noexcept { return ok(); }

    // Checks that this is a success (there is no value to read).
    void value() const {
        if (!ok()) detail::resultMisuse("value() of a failure");
    }

    const E& error() const& {
        requireError();
        return *error_;
    }
    E& error() & {
        requireError();
        return *error_;
    }
    E&& error() && {
        requireError();
        return std::move(*error_);
    }

private:
    explicit Result(std::optional<E> error) : error_(std::move(error)) {}

    void requireError() const {
        if (ok()) detail::resultMisuse("error() of a success");
    }

    std::optional<E> error_;
};

}  // namespace velmoras
