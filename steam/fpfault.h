// Floating-point fault detection through the SSE status flags.
//
// A public routine clears the flags on entry; each checked step then tests
// them after its arithmetic. Invalid operation, division by zero and overflow
// become a FloatingPointFault; underflow, denormal and inexact stay silent.
#pragma once

#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace steam {

enum class FpFaultKind { InvalidOperation, DivisionByZero, Overflow };

class FloatingPointFault : public std::runtime_error {
public:
    explicit FloatingPointFault(FpFaultKind kind);
    FpFaultKind kind() const noexcept { return kind_; }

private:
    FpFaultKind kind_;
};

// The exact message of each fault kind.
const char* FpFaultMessage(FpFaultKind kind) noexcept;

// MXCSR exception flag bits.
inline constexpr unsigned kFlagInvalid = 0x01;
inline constexpr unsigned kFlagDivByZero = 0x04;
inline constexpr unsigned kFlagOverflow = 0x08;
inline constexpr unsigned kFlagsAll = 0x3F;
inline constexpr unsigned kFlagsFault = kFlagInvalid | kFlagDivByZero | kFlagOverflow;

// Ordered against the steps by the volatile barriers alone: a memory clobber
// here would force every value in flight out to memory.
inline unsigned ReadFpFlags() noexcept
{
    unsigned csr;
    asm volatile("stmxcsr %0" : "=m"(csr));
    return csr & kFlagsAll;
}

[[noreturn]] void ThrowFpFault(unsigned flags);

// Pins a value at this point of the instruction stream: a double in a
// register, an array element by element, a tuple member by member (a member
// may be a reference to what the step wrote), anything else in memory.
template <class T>
inline void Settle(const T& value) noexcept
{
    if constexpr (std::is_floating_point_v<T>) {
        asm volatile("" : : "x"(value));
    } else if constexpr (requires { value.begin(); value.end(); }) {
        for (const auto& element : value)
            Settle(element);
    } else if constexpr (requires { std::tuple_size<T>::value; }) {
        std::apply([](const auto&... members) { (Settle(members), ...); }, value);
    } else {
        asm volatile("" : : "m"(value));
    }
}

// Makes a value opaque at this point, so that nothing computed from it can
// be scheduled earlier.
template <class T>
inline void Launder(T& value) noexcept
{
    if constexpr (std::is_floating_point_v<T>) {
        asm volatile("" : "+x"(value));
    } else if constexpr (requires { value.begin(); value.end(); }) {
        for (auto& element : value)
            Launder(element);
    } else {
        asm volatile("" : "+m"(value));
    }
}

// Clears the fault flags left by earlier code. The status register is
// written only when a fault flag is set, since loading it is slow and the
// silent flags do not matter.
inline void ClearFpFaults() noexcept
{
    unsigned csr = ReadFpFlags();
    if (csr & kFlagsFault) {
        unsigned control;
        asm volatile("stmxcsr %0" : "=m"(control));
        control &= ~kFlagsAll;
        asm volatile("ldmxcsr %0" : : "m"(control) : "memory");
    }
}

inline bool FpFaultRaised() noexcept
{
    return (ReadFpFlags() & kFlagsFault) != 0;
}

// Throws if a fault flag is set.
inline void TestFpFlags()
{
    const unsigned flags = ReadFpFlags();
    if (flags & kFlagsFault) [[unlikely]]
        ThrowFpFault(flags);
}

// When a routine's steps test the fault flags.
enum class Checks {
    EachStep,  // after every step, so that the first faulting step throws
    AtEnd,     // once, after the routine, by its caller (see firstfault.h)
};

// One checked step: its inputs, taken by value, pass a barrier (so that none
// of its arithmetic is scheduled before the previous step's test), compute
// runs on them, its results are settled (so that none of its arithmetic is
// left for after the test) and a fault flag throws. compute returns the
// results: a value, an array or a tuple, whose members may refer to what it
// wrote. The flags are clean at the start, since every step ends with a test.
//
// With Checks::AtEnd only the results are settled: that keeps every
// operation of the step, even one whose result nobody reads, so that the
// test at the end sees the flags of all of them.
template <Checks C = Checks::EachStep, class Compute, class... In>
[[gnu::always_inline]] inline decltype(auto) CheckedStep(Compute compute, In... inputs)
{
    if constexpr (C == Checks::EachStep)
        (Launder(inputs), ...);
    decltype(auto) results = compute(inputs...);
    Settle(results);
    if constexpr (C == Checks::EachStep)
        TestFpFlags();
    return results;
}

// The public entry of a routine: the flags left by earlier code are cleared,
// so that its first step is blamed only for its own faults.
template <class Routine, class... Args>
[[gnu::always_inline]] inline decltype(auto) PublicEntry(Routine routine, Args&&... args)
{
    ClearFpFaults();
    return routine(std::forward<Args>(args)...);
}

}  // namespace steam
