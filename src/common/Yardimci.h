#pragma once
#include <QByteArray>
#include <QString>

// Small routines every feature shares.

// Message routine: kind 0 information, 1 attention, 2 warning.
void MesajGoster(const QString &text, int tur);
// Confirmation routine: true when the user answers "Evet".
bool Onayla(const QString &text);

// Amount written out in Turkish words; mode 0 lira and kuruş, 1 lira, 2 kuruş.
// A negative amount throws std::invalid_argument (a conversion error).
QString AmountInWords(int mode, double amount);

// Base64 of the text's 8-bit characters, without '=' padding (a character above 255 is
// written as '?').
QString Base64Encode(const QString &text);
// Stops at the first character outside the Base64 alphabet. Every character of the result is
// one byte (0 to 255), so toLatin1() gives the decoded bytes.
QString Base64Decode(const QString &text);

// The text in Windows-1254, the code page of the machines passwords were first digested on;
// a character the code page lacks becomes '?'.
QByteArray KodSayfasi1254(const QString &text);

// MD5 of the text in Windows-1254 as 32 upper-case hex digits: how passwords travel and rest.
QString SifreOzeti(const QString &text);

// "%d.%d.%d.%d" of a program file, empty when it has none; the own version of this program.
QString DosyaVersiyonu(const QString &path);
QString ProgramVersiyonu();

// True when the address answers 200 or 302 (redirects are not followed); never throws.
bool WebAdresiErisilebilir(const QString &address);
bool WebAdresiErisilebilir(const QString &address, int timeoutMs);
// True when a TCP connection opens; never throws.
bool PortAcik(const QString &host, int port, int timeoutMs = 3000);

// Settings file beside the program (or in the per-user configuration folder when the program's
// folder is not writable and the file is not there). An absolute path is taken as it is.
QString AyarDosyasiYolu(const QString &fileName);
QString IniOku(const QString &fileName, const QString &section, const QString &key, const QString &def = QString());
bool IniYaz(const QString &fileName, const QString &section, const QString &key, const QString &value);
// Windows registry under HKLM\SOFTWARE\<subKey>; elsewhere the per-user native settings store.
bool RegistryYaz(const QString &subKey, const QString &name, const QString &value);
// Reads back what RegistryYaz wrote; the default when the value is missing.
QString RegistryOku(const QString &subKey, const QString &name, const QString &def = QString());

void KarakterDegistir(QString &text, QChar eski, QChar yeni);
// Folding for servers that compare Turkish letters in a Latin code page.
QString TurkceHarfCevir(const QString &text);
