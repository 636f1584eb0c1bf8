#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QTimer;
class QWidget;
class TConnection;
class TProgramUser;
class TProperties;
class TfrmBildirim;

// Who server content is for: a dealer session sends (empty, customer code), a representative
// (rep code, empty). The display log names the customer or the rep code.
struct TIcerikMuhatabi
{
    QString plaKodu;
    QString cariKod;
    QString musteriId() const { return cariKod.isEmpty() ? plaKodu : cariKod; }
};
TIcerikMuhatabi icerikMuhatabi(const TProgramUser &kullanici);

// One message as an ask read it; every value is copied out of the query before a window shows.
struct TSunucuMesaji
{
    QString tip;
    QString aciklama;
    qint64 inckeyno = 0;
    QByteArray resim;
};

// The server messages of a session: the ask at login and the two polls, each showing its message
// in the notification window; closing a message of a poll writes the display log.
class TSunucuMesajlari : public QObject
{
    Q_OBJECT
public:
    TSunucuMesajlari(std::function<TConnection &()> baglanti, const TProgramUser &kullanici,
                     const TProperties &ayarlar, QWidget *anaPencere);

public Q_SLOTS:
    // Login ask (place "A"): an error is shown once as "Hata : ..." and the start-up goes on.
    void girisMesaji();
    // First poll (place "P", acknowledged by an insert) and second poll (by an update); each
    // stops its timer while it runs and starts it again at the end, errors swallowed.
    void reklam(QTimer *zamanlayici);
    void reklam2(QTimer *zamanlayici);

private:
    std::function<TConnection &()> m_baglanti;
    const TProgramUser &m_kullanici;
    const TProperties &m_ayarlar;
    QWidget *m_anaPencere;

    bool oku(const QString &prosedur, const QString &yeri, TSunucuMesaji &mesaj);
    void goruntule(const TSunucuMesaji &mesaj, const QString &yeri, const QString &islem);
    void onay(const TfrmBildirim &frm);
};
