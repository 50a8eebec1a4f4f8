// A refusal whose message names figures or words of its own, so that each
// front end gets it in its units, decimal separator and language.
#pragma once

#include <exception>
#include <string>

#include "app/core/text/numbertext.h"
#include "app/core/text/refusal.h"
#include "app/core/units/unitsystem.h"

namespace quorix {

// Message() is written for the units and decimal separator that the front
// end shows, in the current language (ClassifyFailure asks for it); what()
// holds it in the window's units, in the language current when it was thrown.
class WordedRefusal : public Refusal {
public:
    virtual std::string Message(const UnitSystem& units, char decimalSeparator) const = 0;
    const char* what() const noexcept override { return message_.c_str(); }
    // The failure that this one reports, if any (a part of a larger
    // calculation that failed): the failure's kind is the cause's.
    virtual std::exception_ptr Cause() const { return nullptr; }

protected:
    WordedRefusal() : Refusal("") {}
    // Each refusal's constructor, once its figures are set.
    void WriteMessage() { message_ = Message({}, kDecimalPoint); }

private:
    std::string message_;
};

}  // namespace quorix
