// The texts module's captions as Qt strings.
#pragma once

#include <QString>

#include <string_view>

#include "app/core/text/texts.h"

namespace quorix {

inline QString QText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline QString QText(TextId id) { return QText(Text(id)); }

}  // namespace quorix
