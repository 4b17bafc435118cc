#pragma once
// A colour box: the standard colours by name, the current colour when it is none
// of them, and "Custom..." opening the colour dialog. Values are colour numbers
// (0x00BBGGRR, as the settings file stores them).
#include <QComboBox>

namespace mirel::ui {

class ColourBox final : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    qint64 colourNumber() const { return number_; }
    // Shows the colour; not reported as the user's choice.
    void setColourNumber(qint64 number);

signals:
    // The user chose a colour other than the one shown.
    void colourPicked();

private:
    void choose(int index);

    qint64 number_ = 0;
};

} // namespace mirel::ui
