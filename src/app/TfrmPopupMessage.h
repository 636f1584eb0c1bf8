#pragma once
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

// Desktop alert in the bottom-right corner of the screen: header "Uyari (n)", the alert picture
// and the text. Fades in (10 steps, 25 ms apart), stays 3000 ms (longer while the pointer is on
// it), fades out (10 steps, 50 ms apart) and frees itself. A click on it emits tiklandi() and
// closes it; the small cross closes it without a signal.
//
// The main window's PopupMessage(sMessage, iCount) is
//     auto *p = TfrmPopupMessage::PopupMessage(sMessage, iCount, this);
//     connect(p, &TfrmPopupMessage::tiklandi, this, <show "Sipariş Onay">);
class TfrmPopupMessage : public QWidget
{
    Q_OBJECT
public:
    enum class Asama { Hazir, Giris, Gosterim, Cikis, Bitti };

    static constexpr int GirisAdim = 10;
    static constexpr int GirisAralik = 25;
    static constexpr int GosterimSure = 3000;
    static constexpr int CikisAdim = 10;
    static constexpr int CikisAralik = 50;

    TfrmPopupMessage(const QString &sMessage, int iCount, QWidget *parent = nullptr);

    // Creates the alert and shows it; it frees itself when done.
    static TfrmPopupMessage *PopupMessage(const QString &sMessage, int iCount, QWidget *parent = nullptr);

    // Places the alert in the corner of the available screen area and starts fading in.
    void goster();

    Asama asama() const { return m_asama; }

    // Top left of an alert of the given size in the screen area: the bottom-right corner, or
    // higher up the right edge where the corner would cover a button of the window.
    static QPoint uyariYeri(const QRect &alan, const QSize &boy, const QWidget *pencere);

    QLabel *lblBaslik = nullptr;
    QLabel *lblMesaj = nullptr;
    QLabel *imgUyari = nullptr;
    QToolButton *btnKapat = nullptr;
    QTimer *tmrAlert = nullptr;

Q_SIGNALS:
    void tiklandi();

public Q_SLOTS:
    // One step of the fade in, the end of the showing time, or one step of the fade out.
    void tmrAlertTimer();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    Asama m_asama = Asama::Hazir;
    int m_adim = 0;

    void yerlestir();
    void bitir();
};
