#pragma once
#include <QStringList>
#include <QWidget>

class QLabel;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class TGridModel;

// A page of the main window's work area: a title line and, for most pages, inner tabs.
// Until a feature fills a tab, the tab says that it is being prepared.
class TCalismaSayfasi : public QWidget
{
    Q_OBJECT
public:
    // ad: object name of the page (tabArama, tabSepet, ...); baslik: its title line.
    TCalismaSayfasi(const char *ad, const QString &baslik, QWidget *parent = nullptr);

    static const QString Hazirlaniyor; // "Bu bölüm hazırlanıyor."

    QLabel *lblBaslik = nullptr;
    // Inner tabs (null until altSayfalarOlustur).
    QTabWidget *pgc = nullptr;

    // Shows the inner tab with this caption (at any depth); false when there is none.
    bool altSayfaGoster(const QString &baslik);
    // Hides or shows an inner tab (rights and company settings).
    void setAltSayfaGorunur(const QString &baslik, bool gorunur);
    bool altSayfaGorunur(const QString &baslik) const;
    // The page of an inner tab, null when there is none.
    QWidget *altSayfa(const QString &baslik) const;
    // Caption of the inner tab on top (the innermost one when tabs are nested).
    QString aktifAltSayfa() const;

    // A placeholder page: the section's name and "Bu bölüm hazırlanıyor.".
    static QWidget *hazirlaniyorSayfasi(const QString &baslik, QWidget *parent = nullptr);
    // A read-only grid over the shared grid model, styled like every list of the window.
    static QTableView *liste(QWidget *parent, const char *ad, TGridModel **model = nullptr);

protected:
    QVBoxLayout *yerlesim = nullptr;
    // Adds the inner tabs, each a placeholder; returns the tab widget (object name ad).
    QTabWidget *altSayfalarOlustur(const char *ad, const QStringList &basliklar, QWidget *parent = nullptr);
};
