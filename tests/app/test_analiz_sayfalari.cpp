// A product list of the stock page hands its row to the add-to-basket dialog of the main window.
#include "AnaPencereOrtami.h"
#include "ModalPencere.h"
#include "analyses/TAnalizListesi.h"
#include "analyses/TStokSayfasi.h"
#include "app/TfrmListeMain.h"
#include "basket/SepeteEkle.h"
#include "basket/TfrmSiparisEkle.h"
#include "common/KayitliEtkilesim.h"
#include "server/Query.h"
#include "session/TDataListeModul.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AnalizSayfalari : public TAnaPencereOrtami
{
};

} // namespace

TEST_F(AnalizSayfalari, EnCokSatanSatiriSepeteEklePenceresiniAcar)
{
    ASSERT_TRUE(baslat({"120.01.001", 1}));
    frm->resize(1400, 900);
    frm->show();
    frm->btnStokClick();
    ASSERT_TRUE(frm->tabStok->altSayfaGoster(TStokSayfasi::EnCokSatan));
    QCoreApplication::processEvents();
    TAnalizListesi &l = *frm->tabStok->lstEnCokSatan;
    QTest::mouseClick(l.btnGetir, Qt::LeftButton);
    ASSERT_GT(l.model->rowCount(), 0);

    // A row whose item has no open order (that would ask a question before the dialog).
    const TRecordSet &rs = l.model->recordSet();
    int satir = -1;
    for (int r = 0; r < rs.recordCount() && satir < 0; ++r)
        if (SiparisKontrol(dm->dbSirket(), rs.cell(r, rs.fieldIndex("stok_kodu")).toString(), "120.01.001") == 0)
            satir = r;
    ASSERT_GE(satir, 0);
    const QString kod = rs.cell(satir, rs.fieldIndex("stok_kodu")).toString();
    l.grd->setCurrentIndex(l.model->index(satir, 1));
    QString dialogdaki;
    ASSERT_TRUE(pencereyle<TfrmSiparisEkle>([&](TfrmSiparisEkle &d) { dialogdaki = d.edtStokKodu->text(); },
                                            [&] { QTest::keyClick(l.grd, Qt::Key_Return); }));
    EXPECT_EQ(dialogdaki, kod);
}
