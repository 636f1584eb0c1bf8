#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QTcpSocket;

// The presence link to the company's service host: one TCP connection that only sends lines
// (UTF-8, CR LF). The announcement names the user, terminal and version; a ping every minute
// keeps it alive. Every error is swallowed: a lost link is re-announced on the next tick.
// Connecting blocks the caller's thread for at most BaglanmaSuresiMs; a host name is looked up
// on a thread of its own, so a slow name server cannot hold the window longer.
class TVarlikBaglantisi : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 VarsayilanPort = 10255;
    // Loopback or LAN: an answer takes well under this; a host that does not answer costs no more.
    static constexpr int BaglanmaSuresiMs = 250;

    explicit TVarlikBaglantisi(QObject *parent = nullptr);
    ~TVarlikBaglantisi() override;

    // "<code>.t<terminal>.v<version>"
    static QString duyuruSatiri(const QString &kod, int terminal, const QString &versiyon);

    // Takes effect on the next connection.
    void setSunucu(const QString &host, quint16 port = VarsayilanPort);
    QString sunucu() const { return m_host; }
    quint16 port() const { return m_port; }

    // Connects when not connected and sends the line; remembered for re-announcing.
    void duyur(const QString &satir);
    // The keep-alive tick: "PNG" on a live link, otherwise the last announcement again.
    void canliTut();
    bool bagliMi() const;
    // Closes the link; the next announcement or tick opens it again.
    void kes();

    QString sonDuyuru() const { return m_sonSatir; }

private:
    struct Cozumleme;
    QTcpSocket *m_soket;
    std::shared_ptr<Cozumleme> m_cozumleme; // the lookup of m_host under way or done
    QString m_host;
    quint16 m_port = VarsayilanPort;
    QString m_sonSatir;

    bool baglan();
    void gonder(const QString &satir);
};
