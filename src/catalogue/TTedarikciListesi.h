#pragma once
#include <QDialog>
#include <QStringList>

class QPushButton;
class QScrollArea;
class TConnection;

// "Tedarikçi Listesi": every supplier brand as a card. A letter key moves to the first brand
// that begins with it; a click chooses the brand and closes, "İptal" closes without a choice.
class TfrmTedarikciListesi : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTedarikciListesi(const QStringList &markalar, QWidget *parent = nullptr);

    // Distinct non-empty brands of the stock list, in alphabetical order.
    static QStringList markalar(TConnection &conn);

    QString secilen() const { return m_secilen; }
    const QList<QPushButton *> &kartlar() const { return m_kartlar; }
    // Index of the card the last letter moved to; -1 before any.
    int odakKart() const { return m_odak; }
    QPushButton *btnIptal = nullptr;

    static constexpr int Sutun = 5;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    QList<QPushButton *> m_kartlar;
    QStringList m_markalar;
    QScrollArea *m_alan = nullptr;
    QString m_secilen;
    int m_odak = -1;
};
