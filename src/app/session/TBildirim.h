#pragma once
#include <QObject>
#include <QString>

// The one notifier through which a lower feature tells the higher ones that something happened;
// the application connects each signal to the side that reacts.
class TBildirim : public QObject
{
    Q_OBJECT
public:
    static TBildirim &ornek();

Q_SIGNALS:
    // The working customer changed (MusteriYukle): name bar, status bar, the working page.
    void musteriDegisti();
    // A representative chose a customer: the account-movement list starts empty again.
    void cariHareketTemizlensin();
    // The overdue check runs for the working customer.
    void vadeKontroluIstendi();

private:
    TBildirim() = default;
};
