#pragma once
#include <QWidget>

class QLabel;
class TConnection;

// The instalment strip (pnlBanka) along the bottom of the main window: one tile per known bank
// with the offer of ap_BankaBuyukTaksit under the bank's name. Shown in one company profile only.
class TTaksitBandi : public QWidget
{
    Q_OBJECT
public:
    explicit TTaksitBandi(QWidget *parent = nullptr);

    // The BANKAADI values of the tiles, left to right.
    static const QStringList &bankalar();

    // Once at start: hides every tile, reads the offers and shows the strip (rows × 100 + 14
    // pixels wide) with a tile for each row of a known bank; in any other profile it stays hidden.
    // Later calls do nothing.
    void yukle(TConnection &conn, const QString &sirketProfili);

    QWidget *kutu(int i) const { return m_kutular.at(i); }
    QLabel *etiket(int i) const { return m_etiketler.at(i); }

private:
    QList<QWidget *> m_kutular;
    QList<QLabel *> m_etiketler;
    bool m_okundu = false;
};
