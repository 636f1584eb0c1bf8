#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTcpSocket;
class QTimer;

// "Port Kontrol": tests whether the presence service and the database answer on the configured
// host. Each test opens a plain TCP connection and closes it again; green when it opened, red on
// any error or when the time-out passed. The tests run in the background, the window stays live.
class TfrmTransfer : public QDialog
{
    Q_OBJECT
public:
    enum class TDurum { Bekliyor, Acik, Kapali };

    static constexpr int ZeqPortu = 10255;

    TfrmTransfer(const QString &host, int zeqPort = ZeqPortu, int sqlPort = 1433, QWidget *parent = nullptr);
    ~TfrmTransfer() override;

    // Connect time-out of each test in milliseconds.
    void setZamanAsimi(int ms) { m_zamanAsimi = ms; }
    int zamanAsimi() const { return m_zamanAsimi; }

    TDurum zeqDurumu() const { return m_yoklama[Zeq].durum; }
    TDurum sqlDurumu() const { return m_yoklama[Sql].durum; }
    bool kontrolSuruyor() const;

    // Small round state icons (green open, red closed, grey while testing).
    static QPixmap durumSimgesi(TDurum durum, int boyut = 16);

Q_SIGNALS:
    // Both tests have an answer.
    void kontrolBitti();

public Q_SLOTS:
    void FormShow();
    void btnTamamClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    enum { Zeq = 0, Sql = 1 };
    struct Yoklama
    {
        int port = 0;
        TDurum durum = TDurum::Bekliyor;
        QTcpSocket *soket = nullptr;
        QTimer *sure = nullptr;
        QStackedWidget *simge = nullptr;
        QLabel *imgON = nullptr;
        QLabel *imgOFF = nullptr;
        QLabel *imgBekle = nullptr;
    };

    void satirKur(int i, const QString &ad, const QString &onAdi, const QString &offAdi);
    void sifirla(int i);
    void yokla(int i);
    void sonuc(int i, bool acik);
    void simgeGoster(int i);

    QString m_host;
    int m_zamanAsimi = 3000;
    std::array<Yoklama, 2> m_yoklama;
    QPushButton *m_btnTamam = nullptr;
};
