#pragma once
#include <QString>

namespace mirel {

// Lower-case hexadecimal MD5 of the text, one byte per character (see Cipher.cpp).
QString HashMD5(const QString& text);

// Encrypts text for storage as plain ini text (connection user names and
// passwords). A blank text is returned unchanged.
QString EncryptText(const QString& text, const QString& passphrase);

// Reverses EncryptText. A blank text is returned unchanged (ok = true). Bad
// hexadecimal, a wrong length or a wrong pass phrase give an empty text and
// ok = false.
QString DecryptText(const QString& hex, const QString& passphrase, bool* ok = nullptr);

} // namespace mirel
