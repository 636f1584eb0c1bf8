#include "server/GridModel.h"
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <gtest/gtest.h>

namespace {
TRecordSet sample()
{
    TRecordSet::Builder b({"STOK_KODU", "FIYAT", "DURUM", "ADET"});
    b.addRow({"FRN-1", 1234.5, "1VAR", 2});
    b.addRow({"FLT-2", -10.0, "5YOK", 3});
    b.addRow({"AMR-3", 0.25, "2KRT", QVariant()});
    return b.finish();
}
} // namespace

TEST(GridModel, ShowsFormattedVisibleColumnsWithIconsColoursAndFooters)
{
    TGridModel m;
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QPixmap px(8, 8);
    px.fill(Qt::green);
    TGridColumn kod{"STOK_KODU", "Stok Kodu", 120};
    kod.footer = TFooterKind::Count;
    TGridColumn fiyat{"fiyat", "Fiyat", 90, ",0.00 TL;-,0.00 TL"};
    fiyat.footer = TFooterKind::Sum;
    fiyat.foreground = [](const TRecordSet &rs, int row) {
        return rs.cell(row, rs.fieldIndex("FIYAT")).toDouble() < 0 ? QColor(Qt::red) : QColor();
    };
    TGridColumn durum{"DURUM", "Durum", 40};
    durum.icons.insert("1VAR", QIcon(px));
    durum.iconOnly = true;
    TGridColumn gizli{"ADET", "Adet", 40};
    gizli.visible = false;
    m.setColumns({kod, fiyat, durum, gizli});
    m.setRecordSet(sample());

    ASSERT_EQ(m.rowCount(), 3);
    ASSERT_EQ(m.columnCount(), 3);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Fiyat");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "1.234,50 TL");
    EXPECT_EQ(m.data(m.index(1, 1)).toString(), "-10,00 TL");
    EXPECT_EQ(m.data(m.index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(m.data(m.index(0, 2), Qt::DecorationRole).isValid());
    EXPECT_FALSE(m.data(m.index(1, 2), Qt::DecorationRole).isValid());
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), "");
    EXPECT_EQ(m.footerText(0), "3");
    EXPECT_EQ(m.footerText(1), "1.224,75 TL");
    EXPECT_EQ(m.footerText(2), "");

    m.setColumnVisible("ADET", true);
    ASSERT_EQ(m.columnCount(), 4);
    EXPECT_EQ(m.data(m.index(2, 3)).toString(), "");
    EXPECT_EQ(m.visibleColumnOf("adet"), 3);

    // A column the result does not have stays empty instead of failing.
    m.setColumns({TGridColumn{"YOK", "Yok"}});
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "");
    m.setRecordSet(TRecordSet());
    EXPECT_EQ(m.rowCount(), 0);
}

// Names and order numbers are not cut at the defined width while the right of the grid stays
// empty: a column takes what its values need (up to a limit), the last one fills the view, and
// a reload with longer values widens again without narrowing what the user widened.
TEST(GridModel, ColumnsTakeTheWidthTheirValuesNeedAndTheLastFills)
{
    const QString uzunAd = QStringLiteral("ÖN FREN BALATASI FİŞLİ SERAMİK TAKIM 4 PARÇA");
    const QString dahaUzun = uzunAd + QStringLiteral(" SENSÖRLÜ KOMPLE");
    auto kayitlar = [](const QString &ad) {
        TRecordSet::Builder b({"SIPARIS_NO", "STOK_ADI", "MIKTAR"});
        b.addRow({"SIP-2026-000123", ad, 2});
        b.addRow({"SIP-1", "KISA", 1});
        return b.finish();
    };
    TGridModel m;
    m.setColumns({TGridColumn{"SIPARIS_NO", "No", 60}, TGridColumn{"STOK_ADI", "Stok Adı", 100},
                  TGridColumn{"MIKTAR", "Miktar", 50}});
    m.setRecordSet(kayitlar(uzunAd));
    QTableView v;
    v.setModel(&m);
    v.resize(1400, 300);
    v.show();
    m.applyWidths(&v);
    const QFontMetrics fm(v.font());
    EXPECT_GE(v.columnWidth(0), fm.horizontalAdvance(QStringLiteral("SIP-2026-000123")));
    EXPECT_GE(v.columnWidth(1), fm.horizontalAdvance(uzunAd));
    EXPECT_LE(v.columnWidth(1), 420); // the most a column takes for its values
    EXPECT_EQ(v.horizontalHeader()->length(), v.viewport()->width()); // the last column fills

    // Longer values on reload widen; the width the user gave the first column stays.
    v.setColumnWidth(0, 300);
    m.setRecordSet(kayitlar(dahaUzun));
    EXPECT_GE(v.columnWidth(1), qMin(fm.horizontalAdvance(dahaUzun), 420 - 16));
    EXPECT_EQ(v.columnWidth(0), 300);
}
