/*
 * Makes a QDialogButtonBox with the buttons asked for, and gives OK, Cancel and Close their
 * captions from the texts module.
 */
#include "dialogbuttons.h"

#include <QPushButton>

#include "app/window/qtext.h"

namespace quorix {

QDialogButtonBox* DialogButtons(QDialogButtonBox::StandardButtons buttons, QWidget* parent)
{
    auto* box = new QDialogButtonBox(buttons, parent);
    constexpr std::pair<QDialogButtonBox::StandardButton, TextId> kCaptions[] = {
        {QDialogButtonBox::Ok, TextId::OkButton},
        {QDialogButtonBox::Cancel, TextId::CancelButton},
        {QDialogButtonBox::Close, TextId::CloseButton},
    };
    for (const auto& [button, caption] : kCaptions)
        if (QPushButton* pushButton = box->button(button))
            pushButton->setText(QText(caption));
    return box;
}

}  // namespace quorix
