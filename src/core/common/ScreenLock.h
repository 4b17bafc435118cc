#pragma once
// The screen lock: when the workstation has been idle longer than the
// time-out, the main window stays covered by the password check
// (`Tfr_CekMyPassword`) until a password passes.
#include <QString>

namespace mirel {

class DataModule;

// Status of the password check window: the screen lock shows it with Locked and
// shows it again while it stays so.
enum class LockStatus { Unlocked = 0, Locked = 1 };

// The lock is due once the idle seconds exceed the time-out in minutes.
bool IsScreenLockDue(int idleSeconds, int timeOutMinutes);

// "&Ok" of the password check: the password of any active administrator, or the
// session user's own, unlocks. Otherwise "Password salah !" and Locked.
LockStatus CheckMyPassword(DataModule& dm, const QString& typed);

} // namespace mirel
