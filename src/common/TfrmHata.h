#pragma once
#include "common/TMailSend.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Session facts the error report names; the program fills them when an error is shown.
struct THataOturumBilgisi
{
    QString firma;    // company title
    QString cariKodu; // working customer
    QString cariIsim;
};

// The error window: what went wrong, where, in which version; the user continues, quits, saves
// the report as HTML or mails it to support.
class TfrmHata : public QDialog
{
    Q_OBJECT
public:
    // Result of exec() when the user chose "Çıkış"; every other way out continues the program.
    static constexpr int Cikis = 2;

    explicit TfrmHata(QWidget *parent = nullptr);

    // The private fields, set before the window is shown.
    void hataAyarla(const QString &senderClassName, const QString &className, const QString &caption,
                    const QString &version, const QString &hata);
    void setOturum(const THataOturumBilgisi &oturum) { m_oturum = oturum; }
    // Read when "Hata Gönder" is pressed, so the mailbox password is deciphered only then.
    void setPostaAyarlari(std::function<THataPostaAyarlari()> oku) { m_postaAyarlari = std::move(oku); }

    // The HTML report from the fields on screen and the session.
    QStringList raporOlustur() const;

    QLineEdit *edtZAMAN;
    QLineEdit *edtBASLIK;
    QLineEdit *edtSINIF;
    QLineEdit *edtGONDEREN;
    QLineEdit *edtVersiyon;
    QPlainTextEdit *memHATA;
    QPushButton *btnPOSTA;
    QPushButton *btnKAYDET;
    QPushButton *btnDEVAM;
    QPushButton *btnExit;

public Q_SLOTS:
    void FormShow();
    void btnPOSTAClick();
    void btnKAYDETClick();
    void btnDEVAMClick();
    void btnExitClick();
    // Esc and the close box continue the program like "Devam", except while a mail is going out.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool postaGonder(const QStringList &rapor);

    QString fSenderClassName;
    QString fClassName;
    QString fCaption;
    QString fVersion;
    QString fHata;
    THataOturumBilgisi m_oturum;
    std::function<THataPostaAyarlari()> m_postaAyarlari;
    bool m_gonderiliyor = false;
};
