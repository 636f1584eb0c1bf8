#pragma once
#include <QDialog>
#include <functional>

class QTableView;
class TConnection;
class TGridModel;

// The complements criterion of the search: each code folded and quoted, " (" + list + ")".
QString tamamlayiciListesi(const QStringList &stokKodlari);

// The complements groups of one stock ("Tamamlayıcı Ürün"); a double click searches the chosen
// group's members.
class TfrmTamamlayici : public QDialog
{
    Q_OBJECT
public:
    // ara: clears the search criteria, searches with this complements criterion and empties it.
    TfrmTamamlayici(TConnection &conn, const QString &stokKodu, std::function<void(const QString &kriter)> ara,
                    QWidget *parent = nullptr);

    QTableView *grdTamamlayici = nullptr;
    TGridModel *grdTamamlayiciModel = nullptr;

public Q_SLOTS:
    void grdTamamlayiciDblClick();

private:
    TConnection &m_conn;
    std::function<void(const QString &)> m_ara;
};
