// Floating-point fault detection through the SSE status flags.
//
// A public routine clears the flags on entry. Each checked step then
// launders its inputs (so that no arithmetic is scheduled before it starts),
// computes, settles its results (so that no arithmetic is scheduled after
// the test) and tests the flags. Invalid
// operation, division by zero and overflow become a FloatingPointFault;
// underflow, denormal and inexact stay silent.
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>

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

// Pins a value (a double in a register, anything else in memory) at this
// point of the instruction stream.
template <class T>
inline void Settle1(const T& value) noexcept
{
    if constexpr (std::is_floating_point_v<T>)
        asm volatile("" : : "x"(value));
    else
        asm volatile("" : : "m"(value));
}

template <class T>
inline void Launder(T& value) noexcept
{
    if constexpr (std::is_floating_point_v<T>)
        asm volatile("" : "+x"(value));
    else
        asm volatile("" : "+m"(value));
}

template <class... D>
inline void Settle(const D&... values) noexcept
{
    (Settle1(values), ...);
}

// Clears the fault flags left by earlier code; every public routine calls
// it on entry. The status register is written only when a fault flag is
// set, since loading it is slow and the silent flags do not matter.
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

// Starts a step: its inputs pass through a barrier, so that none of its
// arithmetic is scheduled before the previous step's test. The flags are
// clean here, since every step ends with a test that throws on a fault.
template <class... D>
inline void BeginFpStep(D&... inputs) noexcept
{
    (Launder(inputs), ...);
}

// Settles the results and throws if the step raised a fault flag.
template <class... D>
inline void EndFpStep(const D&... results)
{
    Settle(results...);
    const unsigned flags = ReadFpFlags();
    if (flags & kFlagsFault) [[unlikely]]
        ThrowFpFault(flags);
}

}  // namespace steam
