#include "shell/qt/exclusive_radio_buttons.hpp"

namespace quorvane::qt {

void makeExclusive(const std::vector<QRadioButton*>& buttons)
{
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        QObject::connect(button, &QAbstractButton::toggled, button, [button, buttons](bool checked) {
            if (!checked)
                return;
            for (QRadioButton* other : buttons)
                if (other != button)
                    other->setChecked(false);
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [button](bool checked) {
            if (!checked)
                button->setChecked(true);
        });
    }
}

}  // namespace quorvane::qt
