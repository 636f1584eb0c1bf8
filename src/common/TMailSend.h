#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Outgoing mail of the error report. Every value is an installation setting; the caller fills it
// (the mailbox password is deciphered only when a report is sent).
struct THataPostaAyarlari
{
    QString sunucu;    // outgoing (submission) server
    int port = 587;
    QString kullanici; // mailbox user name
    QString sifre;
    QString gonderen;  // sender address; the user name when empty
    QString alici;     // support address(es), separated by ',' or ';'
    bool tls = true;   // STARTTLS required; may be turned off only for a server on loopback
};

// Section "Posta" of Ayarlar.ini, plain text. The password is not here: it is "EmailPass" of
// section "Connect", enciphered like the database password.
namespace postaanahtari {
inline const QString Bolum = QStringLiteral("Posta");
inline const QString Sunucu = QStringLiteral("Sunucu");
inline const QString Port = QStringLiteral("Port");
inline const QString Kullanici = QStringLiteral("Kullanici");
inline const QString Gonderen = QStringLiteral("Gonderen");
inline const QString Alici = QStringLiteral("Alici");
inline const QString TLS = QStringLiteral("TLS"); // "H" turns STARTTLS off (loopback test servers only)
} // namespace postaanahtari

// Reads section "Posta" of the settings file; `sifre` is the deciphered mailbox password.
// A missing or invalid port gives 587.
THataPostaAyarlari HataPostaAyarlariOku(const QString &iniDosyasi, const QString &sifre);

// The text in ISO-8859-9; a character it lacks becomes '?'.
QByteArray Iso8859_9(const QString &text);
// A header value as RFC 2047 encoded words in ISO-8859-9 (plain when it is printable ASCII).
QByteArray KodluBaslik(const QString &text);

// Sends one HTML message over SMTP (libcurl): STARTTLS, user name and password authentication,
// body in ISO-8859-9. Blocks until the server has answered; safe to run on a worker thread.
class TMailSend
{
public:
    // gorunenAd: the sender's display name.
    TMailSend(THataPostaAyarlari ayar, QString gorunenAd);

    // True when the server accepted the message; any failure gives false and hataMetni().
    bool SendMesaj(const QStringList &alicilar, const QString &konu, const QStringList &govde);
    const QString &hataMetni() const { return m_hata; }

    // The message as it goes after DATA: headers, blank line, Base64 body.
    QByteArray mesajMetni(const QStringList &alicilar, const QString &konu, const QStringList &govde) const;

    // STARTTLS is used unless turned off and the server is a loopback address.
    bool tlsKullanilir() const;

private:
    THataPostaAyarlari m_ayar;
    QString m_gorunenAd;
    QString m_hata;
};

// The support addresses of the setting as a list.
QStringList PostaAlicilari(const QString &alici);
