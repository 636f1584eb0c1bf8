#pragma once
#include <QString>
#include <optional>

// The operating system's credential store, where "Şifremi Hatırla" keeps a password instead of
// the settings file. Every call waits for the store's answer (bounded by a time-out).
class TSifreKasasi
{
public:
    explicit TSifreKasasi(QString servis = QStringLiteral("Velunor"));

    // False when no store answers (no secret service on this machine).
    bool kullanilabilir();
    bool yaz(const QString &anahtar, const QString &sifre);
    std::optional<QString> oku(const QString &anahtar);
    bool sil(const QString &anahtar);

private:
    QString m_servis;
    std::optional<bool> m_kullanilabilir;
};
