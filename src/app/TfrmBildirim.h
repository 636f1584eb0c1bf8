#pragma once
#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QWidget;

// The notification window of a server message: no border, always on top, 400 × 250, centred;
// a text message on its background with the header label, or a picture filling the window.
// A click anywhere closes it; a message of the periodic polls first runs its acknowledgement.
class TfrmBildirim : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Genislik = 400;
    static constexpr int Yukseklik = 250;
    // A picture that cannot be decoded leaves the window at this size, still closable.
    static constexpr int BozukGenislik = 408;
    static constexpr int BozukYukseklik = 371;

    explicit TfrmBildirim(QWidget *parent = nullptr);

    QString fTip;       // "M" text, "R" picture
    QString fMesaj;
    qint64 finckeyno = 0;
    QString fYeri;      // "A" login, "P" polls
    QString fIslem;     // "INSERT" or "UPDATE"
    QPixmap resim;      // decoded picture of an "R" message (null when it could not be decoded)
    QString baslik;     // caption: the company's program title
    QString mesajBaslik; // header label of the text content

    // The acknowledgement of a periodic message (statement by fIslem); an exception keeps the
    // window open and goes to the error window.
    std::function<void(const TfrmBildirim &)> onayla;

    QWidget *pnlMetin = nullptr;
    QLabel *lblBaslik = nullptr;
    QLabel *lblMesaj = nullptr;
    QLabel *imgResim = nullptr;

    // Fills the window from the fields (the form's show step); exec() runs it as well.
    void hazirla();
    // A click on the window: acknowledgement (place "P" only), then close.
    void tikla();

    int exec() override;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_hazir = false;
};
