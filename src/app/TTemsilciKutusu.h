#pragma once
#include <QColor>
#include <QFrame>

class QLabel;
class QToolButton;
class TConnection;

// Address of the messaging link to a representative's mobile number as the card writes it
// ("0532 123 45 67"): spaces removed, "9" in front (national 0… becomes international 90…),
// cut to the 300 characters the link may have.
QString temsilciMesajAdresi(const QString &cepTel);

// The representative box of the main window (`grpTemsilci`, right of the toolbar): the
// customer's sales representative with name, mobile number and e-mail in white, and a 40 × 40
// messaging picture that opens a chat to that number. Hidden until a card is found.
class TTemsilciKutusu : public QFrame
{
    Q_OBJECT
public:
    explicit TTemsilciKutusu(QWidget *parent = nullptr);

    // Reads the card of the representative in charge (the session's CariPlasiyerKodu) and shows
    // the box; without a card, or when the card cannot be read, the box stays hidden. An optional
    // feature: a database error is swallowed here. True when the box is shown.
    bool doldur(TConnection &conn, const QString &cariPlasiyerKodu);

    // Background of the box (the top bar's dark colour, from TProperties::P_TopBarColorStart).
    void arkaPlanRengi(const QColor &renk);

    QLabel *lblTemsilciAdi = nullptr;   // ACIKLAMA
    QLabel *lblTemsilciCep = nullptr;   // CEPTEL
    QLabel *lblTemsilciEmail = nullptr; // EMAIL
    QToolButton *imgMesaj = nullptr;

public Q_SLOTS:
    // Opens the chat link to the shown mobile number.
    void imgMesajClick();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QColor m_renk;
};
