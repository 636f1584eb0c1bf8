#pragma once
#include "session/TKullaniciHaklari.h"
#include "server/Connection.h"
#include <QObject>
#include <functional>
#include <memory>

class QTimer;
class TProperties;
class TProgramUser;
class TVarlikBaglantisi;

// Login result codes of KullaniciGirisTest.
namespace GirisSonucu {
constexpr int Kabul = 0;
constexpr int BaglantiYok = 1;
constexpr int TanimHatasi = 2;
constexpr int AnaMakinaYok = 3;
constexpr int KodUyusmuyor = 6;
constexpr int SifreYanlis = 7;
constexpr int TerminalYok = 8;
} // namespace GirisSonucu

// The data module: owns the one connection, checks the login, loads a dealer terminal's rights
// and keeps the presence link alive.
class TDataListeModul : public QObject
{
    Q_OBJECT
public:
    // Opens an embedded company connection (procedures, functions, schema); wired by the program.
    using TGomuluKurulum = std::function<void(TConnection &)>;

    TDataListeModul(TProperties &ayarlar, TProgramUser &kullanici, QObject *parent = nullptr);
    ~TDataListeModul() override;

    // With no server in the settings, the login opens this embedded company file.
    void setGomuluSirket(const QString &dosya, TGomuluKurulum kurulum);

    TConnection &dbSirket();
    bool baglantiAcik() const;

    int KullaniciGirisTest(const QString &KullaniciKodu, const QString &KullaniciSifre, bool Kontrol, int KullaniciTipi);
    bool BaglantiKontrol();
    void AppUserKontrol();

    const TKullaniciHaklari &haklar() const { return m_haklar; }

    // Presence keep-alive after login; nothing when the database is reached through ZEQHost.
    void varlikBaslat();
    void kapat();

    QTimer *tmrKontrol;
    TVarlikBaglantisi *TCPClient;

public Q_SLOTS:
    void tmrKontrolTimer();

Q_SIGNALS:
    // The link to the server is gone for good: the program must end.
    void uygulamaBitmeli();

private:
    TProperties &m_ayarlar;
    TProgramUser &m_kullanici;
    std::unique_ptr<TConnection> m_db;
    TKullaniciHaklari m_haklar;
    QString m_gomuluDosya;
    TGomuluKurulum m_gomuluKurulum;

    bool baglan(const QString &kullaniciKodu);
    void oturumuSifirla();
    void haklariYukle(const QString &cariKodu, int terminal);
    QString duyuruSatiri() const;
};
