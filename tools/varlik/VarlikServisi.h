#pragma once
#include "server/Connection.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class QTcpSocket;

// What the presence service is told by its command line.
struct TVarlikAyarlari
{
    QHostAddress dinlenen = QHostAddress(QHostAddress::AnyIPv4);
    quint16 port = 10255;
    QString sirket;             // company key written with every row
    int sessizlikSn = 150;      // a link silent longer than this is dropped
    int enFazlaBaglanti = 20000;
    int yazmaAraligiMs = 1000;  // changes reach the table in one transaction per interval
};

// "<code>.t<terminal>.v<version>"; the code may hold dots, so the line is read from the right.
struct TDuyuru
{
    QString kod;
    int terminal = 0;
    QString versiyon;
};
std::optional<TDuyuru> duyuruCoz(const QByteArray &satir);

// Presence service: one TCP listener, one event loop, one database connection. Keeps every link
// in memory and mirrors the announced ones into TB_ONLINE.
class TVarlikServisi : public QObject
{
    Q_OBJECT
public:
    using TVeritabaniAcici = std::function<std::unique_ptr<TConnection>()>;

    // Longest line, CR LF not counted; longer ones are discarded.
    static constexpr int SatirSiniri = 256;
    // Consecutive bad lines after which a link is closed.
    static constexpr int KotuSatirSiniri = 3;

    TVarlikServisi(TVarlikAyarlari ayarlar, TVeritabaniAcici veritabaniAcici, bool veritabaniSart,
                   QObject *parent = nullptr);
    ~TVarlikServisi() override;

    // Clears the company's rows and starts listening. With veritabaniSart a database that cannot
    // be opened is an error; otherwise it is retried while the service runs.
    bool baslat(QString *hata);
    // Closes every link and removes the company's rows.
    void durdur();

    quint16 port() const { return m_sunucu.serverPort(); }
    int baglantiSayisi() const { return int(m_baglantilar.size()); }

private:
    struct Baglanti
    {
        QTcpSocket *soket = nullptr;
        qint64 no = 0;
        QString ip;
        QByteArray tampon;       // the unfinished line
        qint64 atlanan = -1;     // >= 0: bytes of an overlong line skipped up to its end
        int kotuSatir = 0;
        bool duyurdu = false;
        TDuyuru duyuru;
        QDateTime baglanma;
        QDateTime sonPing;
        qint64 sonHayatMs = 0;   // on m_saat
        bool tabloda = false;
    };

    TVarlikAyarlari m_ayar;
    TVeritabaniAcici m_acici;
    bool m_veritabaniSart;
    std::unique_ptr<TConnection> m_db;
    qint64 m_sonrakiAcmaMs = 0;
    bool m_yazmaHatasi = false;

    QTcpServer m_sunucu;
    QTimer m_tmrYaz;
    QTimer m_tmrSessizlik;
    QElapsedTimer m_saat;
    qint64 m_sonNo = 0;
    std::unordered_map<qint64, Baglanti> m_baglantilar;
    QHash<QString, qint64> m_terminaller; // code, terminal and address -> link
    QSet<qint64> m_kirli;                 // rows to insert or update
    QSet<qint64> m_silinecek;             // rows to delete
    bool m_tamYaz = true;                 // rewrite every row of the company

    void yeniBaglantilar();
    void oku(qint64 no);
    bool satirIsle(Baglanti &b, QByteArray satir);
    bool kotuSatir(Baglanti &b);
    void kaldir(qint64 no);
    void sessizleriKapat();
    static QString terminalAnahtari(const Baglanti &b);

    bool veritabaniHazir();
    void yaz();
};
