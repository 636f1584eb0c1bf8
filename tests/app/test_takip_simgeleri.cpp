// The watch lists show the stock state as an icon alone, as the result grid does.
#include "basket/TTakipListesiSayfasi.h"
#include "basket/TfrmTakipListesi.h"
#include "server/GridModel.h"
#include "server/RecordSet.h"
#include "companydb/CompanyDb.h"
#include "server/Connection.h"
#include "session/TProgramUser.h"

#include <QCoreApplication>
#include <QIcon>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Six rows differ only in stok_durum. The same checks run on the watch-list page's model and on a
// standalone TTakipOnayModel: each state must show an empty text and a non-null icon.
TEST(TakipListesiSimgeleri, StateCodesShowAsIconsWithoutText)
{
    TRecordSet::Builder b({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("stok_Adi"),
                           QStringLiteral("miktar"), QStringLiteral("stok_durum")});
    for (const char *kod : {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA"})
        b.addRow({QStringLiteral("A1"), QStringLiteral("Ürün"), QStringLiteral("Ürün"), 1, QString::fromLatin1(kod)});
    const TRecordSet r = b.finish();

    TTakipListesiSayfasi sayfa;
    TTakipOnayModel gelenler;
    // Casting both to the shared TGridModel base lets one loop cover the page's model and the
    // dialog model.
    for (TGridModel *m : {static_cast<TGridModel *>(sayfa.grdTakipListesiModel), static_cast<TGridModel *>(&gelenler)}) {
        m->setRecordSet(r);
        // A negative column means the state field is not shown. The assertion stops the test there
        // rather than indexing column -1.
        const int c = m->visibleColumnOf(QStringLiteral("stok_durum"));
        ASSERT_GE(c, 0);
        for (int row = 0; row < r.recordCount(); ++row) {
            const QModelIndex i = m->index(row, c);
            // Streaming the row number names the failing state by its position in the code list
            // above.
            EXPECT_TRUE(m->data(i, Qt::DisplayRole).toString().isEmpty()) << row;
            EXPECT_FALSE(m->data(i, Qt::DecorationRole).value<QIcon>().isNull()) << row;
        }
    }
}

// The check dialog keeps its "Onay" column inside the list, long product names or not.
TEST(TakipListesiSimgeleri, CheckDialogShowsItsTickColumn)
{
    TRecordSet::Builder b({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("MARKA"),
                           QStringLiteral("URETICI_KODU"), QStringLiteral("miktar"), QStringLiteral("stok_durum"),
                           QStringLiteral("onay")});
    // A single row with a very long product name, the case where the name column could push the
    // tick column out of view.
    b.addRow({QStringLiteral("FRN01-000123"), QStringLiteral("ÖN FREN BALATASI FİŞLİ SERAMİK TAKIM SENSÖRLÜ KOMPLE 4 PARÇA"),
              QStringLiteral("FRENTEKS"), QStringLiteral("FT-2231-88"), 2, QStringLiteral("1VAR"), 0});
    QTemporaryDir dir;
    // The dialog needs a connection and a user, but its rows come from the record set passed in,
    // so an empty embedded database is enough here.
    auto conn = CompanyDb::openEmbedded(dir.filePath(QStringLiteral("bos.db")));
    TProgramUser kullanici;
    TfrmTakipListesi dlg(*conn, kullanici, b.finish());
    dlg.show();
    // Processing events lets the shown dialog lay out and size its columns before any position is
    // measured.
    QCoreApplication::processEvents();
    const int onay = dlg.grdTakipModel->visibleColumnOf(QStringLiteral("onay"));
    ASSERT_GE(onay, 0);
    // The column's right edge, its viewport position plus its width, must not pass the viewport's
    // width, so it is neither clipped nor scrolled away.
    EXPECT_LE(dlg.grdTakip->columnViewportPosition(onay) + dlg.grdTakip->columnWidth(onay),
              dlg.grdTakip->viewport()->width());
    // The column may not be squeezed below the width its caption needs just to fit.
    EXPECT_GE(dlg.grdTakip->columnWidth(onay), TGridModel::captionWidth(dlg.grdTakip, QStringLiteral("Onay")));
}
