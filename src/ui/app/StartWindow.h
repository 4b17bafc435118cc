#pragma once
#include <QMainWindow>

class QLabel;

namespace mirel::ui {

// Until the login exists: says which database the program reached.
class StartWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit StartWindow(QWidget* parent = nullptr);
    void showStatus(const QString& text);
    QString statusText() const;

private:
    QLabel* status_;
};

} // namespace mirel::ui
