#pragma once
#include "server/GridModel.h"
#include <QSet>
#include <QStringList>

class TConnection;
class TStok;

// Small painted icons of the result grid's coded values.
namespace AramaSimge {
QIcon stokDurumu(const QString &deger); // "1VAR" "2KRT" "3YOL" "4SU" "3ARA" "5YOK"; null otherwise
// buyuk: the large set some companies use (22 px instead of 14).
QHash<QString, QIcon> stokDurumlari(bool buyuk = false);
QIcon nokta(const QColor &renk);
} // namespace AramaSimge

// The search result grid's model: the result columns, their hints, the balance colours and the
// campaign row colour.
class TAramaGridModel : public TGridModel
{
    Q_OBJECT
public:
    explicit TAramaGridModel(QObject *parent = nullptr);

    static const QColor BakiyeVar;  // balance above 0
    static const QColor BakiyeYok;  // 0, negative or empty

    QColor kampanyaRengi = QColor(198, 255, 198);
    bool muadilVarYok = false;
    TConnection *baglanti = nullptr; // for the note hint; none: no note hint
    // The list-price hint of the "Selvik" profile: a campaign row asks the condition price through
    // the current-stock object. Without the object the plain price hint is shown.
    bool selvikFiyatIpucu = false;
    TStok *stok = nullptr;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Captions are shown as they stand: an empty caption stays empty.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Hint of a cell, empty when it has none.
    QString ipucu(int row, int visibleColumn) const;
    // Field value of a row, case-insensitive; invalid when the result lacks the field.
    QVariant alan(int row, const QString &field) const;

    // Equivalents icons follow the company's MUADILVARYOK setting. The discount captions and the
    // icon size stay as they were set.
    void setMuadilVarYok(bool on);
    static QVector<TGridColumn> sutunlar(bool muadilVarYok);

    // Captions of the seven discount columns (ISK1NAME..ISK7NAME); an empty name keeps "İSK n".
    void setIskontoAdlari(const QStringList &adlar);
    const QStringList &iskontoAdlari() const { return m_iskAdlari; }
    // Stock-state icons from the large set.
    void setBuyukSimgeler(bool buyuk);
    bool buyukSimgeler() const { return m_buyukSimge; }
    // Fields drawn in bold (the VAT-included net cost always is).
    QSet<QString> kalinAlanlar;

    // Result fields of the seven discount columns, in order.
    static const QStringList &iskontoAlanlari();

Q_SIGNALS:
    // The legend of the page shows one or two equivalents entries accordingly.
    void muadilVarYokDegisti(bool on);

private:
    QStringList m_iskAdlari;
    bool m_buyukSimge = false;
    void ozellestirmeleriUygula(QVector<TGridColumn> &c) const;
};
