// A dialog's standard buttons captioned in the window's language, not Qt's.
#pragma once

#include <QDialogButtonBox>

namespace quorix {

// OK, Cancel and Close take the texts module's captions; other buttons keep Qt's.
QDialogButtonBox* DialogButtons(QDialogButtonBox::StandardButtons buttons, QWidget* parent);

}  // namespace quorix
