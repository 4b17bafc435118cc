#pragma once
// Fingerprint enrolment of a user. No reader is driven yet: enrolment goes
// through this seam, and the reader that is there today is none.
#include <QString>

namespace mirel {
class DataModule;
}

namespace mirel::users {

struct Enrollee {
    QString userId;
    QString name;
};

// The user's `user_id` and, read by that id, his name.
Enrollee ReadEnrollee(DataModule& dm, const QString& user);

class FingerprintReader {
public:
    virtual ~FingerprintReader() = default;
    virtual bool connected() const = 0;
    // Enrols the user's finger; the templates are kept in `store` ("DBUserTemp.ini").
    // An error text, empty on success.
    virtual QString enroll(const Enrollee& who, const QString& store) = 0;
};

// The reader of a computer without one.
class NoFingerprintReader final : public FingerprintReader {
public:
    bool connected() const override { return false; }
    QString enroll(const Enrollee&, const QString&) override { return NoReaderMessage(); }
    static QString NoReaderMessage();
};

// "Finger Print": the reader's refusal or error as a message, empty on success.
QString EnrollFinger(FingerprintReader& reader, const Enrollee& who, const QString& store);

// Where enrolled templates are kept: "DBUserTemp.ini" in the program folder.
QString FingerprintStore();

} // namespace mirel::users
