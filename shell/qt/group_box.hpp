#pragma once
// A group box drawn as the definitions mean it: an etched frame whose top edge runs through
// the middle of the caption, so the units placed from 16 pixels down lie wholly inside it.
#include <QGroupBox>

namespace quorvane::qt {

class CaptionedGroupBox final : public QGroupBox {
public:
    CaptionedGroupBox(const QString& caption, QWidget* parent);

    // The y of the frame's top edge, the caption's vertical centre.
    int frameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorvane::qt
