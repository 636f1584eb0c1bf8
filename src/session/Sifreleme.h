#pragma once
#include <QString>
#include <optional>

// Cipher of the stored connection values.
//
// AES-256-GCM; the key is derived from the installation's program key with
// PBKDF2-HMAC-SHA256 (fixed application salt, AnahtarTuretmeTuru iterations) and kept in memory
// per program key, because the hosts are deciphered on every read.
// Stored text: standard Base64 (with padding) of nonce (12 bytes) + cipher text + tag (16 bytes);
// the plain text is UTF-8. A new random nonce is drawn for every value.

inline constexpr int AnahtarTuretmeTuru = 20000;

// Enciphers the text. Throws std::invalid_argument for an empty program key and
// std::runtime_error when the cipher library fails.
QString sifrele(const QString &plain, const QString &programKey);

// The plain text, or nullopt when the text is not ours, was changed, or the key is wrong
// (also for an empty text or an empty program key).
std::optional<QString> coz(const QString &text, const QString &programKey);

// A new random program key: 32 random bytes in Base64. Throws std::runtime_error when the
// random source fails.
QString yeniProgramAnahtari();
