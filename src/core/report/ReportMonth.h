#pragma once
// The month a report set covers. It is always held as the month's last day:
// that is the date the forms store in `per_tgl` and the header record carries.
#include <QDate>
#include <QString>
#include <optional>

namespace mirel {

class ReportMonth {
public:
    ReportMonth() = default; // no month chosen
    // The month that holds the day.
    explicit ReportMonth(const QDate& anyDay);

    // "YYYY-MM-DD", any day of the month; nullopt for anything else.
    static std::optional<ReportMonth> FromText(const QString& text);

    bool isValid() const { return lastDay_.isValid(); }
    QDate lastDay() const { return lastDay_; }
    int year() const { return lastDay_.year(); }
    int month() const { return lastDay_.month(); }
    ReportMonth next() const;
    // "MMyyyy", the month part of an archive code (082016).
    QString archiveText() const;

    friend bool operator==(const ReportMonth&, const ReportMonth&) = default;

private:
    QDate lastDay_{};
};

} // namespace mirel
