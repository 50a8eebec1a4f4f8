// The floating-point control that the calculation assumes, whatever another
// library loaded into the same Python process has set.
#pragma once

namespace quorix::python {

// For as long as it lives, the SSE control word of this thread is the
// default: every exception masked, rounding to nearest, no flush of
// denormals to zero. A library built with fast math may set flush-to-zero
// when it loads, which would change results silently and break equality
// with quorix-cli. The word is written only when it differs.
class DefaultFloatingPointControl {
public:
    DefaultFloatingPointControl() noexcept
    {
        asm volatile("stmxcsr %0" : "=m"(saved_));
        changed_ = (saved_ & kControlBits) != kDefaultControl;
        if (changed_) {
            unsigned control = kDefaultControl;
            asm volatile("ldmxcsr %0" : : "m"(control) : "memory");
        }
    }
    ~DefaultFloatingPointControl()
    {
        if (changed_)
            asm volatile("ldmxcsr %0" : : "m"(saved_) : "memory");
    }
    DefaultFloatingPointControl(const DefaultFloatingPointControl&) = delete;
    DefaultFloatingPointControl& operator=(const DefaultFloatingPointControl&) = delete;

private:
    static constexpr unsigned kControlBits = 0xFFC0;   // all but the six flags
    static constexpr unsigned kDefaultControl = 0x1F80;  // masks set, nothing else
    unsigned saved_ = 0;
    bool changed_ = false;
};

}  // namespace quorix::python
