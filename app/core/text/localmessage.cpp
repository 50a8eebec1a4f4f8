/*
 * Gives a failure's message in the current language. if97 errors keep a translatable lead and note
 * apart from an untranslated detail, and QualityOutOfRange swaps its fixed lead for its
 * translation. Any other message is translated whole, or kept as it is when the catalogue lacks
 * it.
 */
#include "localmessage.h"

#include <string_view>

#include "app/core/text/language.h"
#include "if97/if97.h"
#include "steam/faults.h"

namespace quorix {

std::string LocalMessage(const std::exception& failure)
{
    if (const auto* refusal = dynamic_cast<const if97::Error*>(&failure)) {
        std::string text(Translate(refusal->lead()));
        text.append(": ").append(refusal->detail());
        if (!refusal->note().empty())
            text.append("; ").append(Translate(refusal->note()));
        return text;
    }
    const std::string_view message = failure.what();
    if (dynamic_cast<const steam::QualityOutOfRange*>(&failure)) {
        const std::string_view lead = steam::QualityOutOfRange::kLead;
        // The text after the lead carries the values and is kept unchanged.
        return std::string(Translate(lead)).append(message.substr(lead.size()));
    }
    return std::string(Translate(message));
}

}  // namespace quorix
