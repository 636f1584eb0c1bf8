/*
 * Turns the selected open order lines of one customer into a single sales waybill in the ERP. The
 * TSiparisSatirPenceresi base supplies the customer and document fields, the lines grid, liste(),
 * seciliSatirlar() and irsaliyeSatiri(); this class adds the waybill number, date, print box and
 * running total in the bottom panel. siparisIrsaliyesiAc constructs the dialog, runs baslat(),
 * loads the customer and only then shows it. After the base reloads the list, listeYuklendi
 * fetches the first order's extra header texts, and secimDegisti reprices the selection.
 * irsaliyeOlustur validates, writes the waybill through irsaliyeYaz, optionally prints it, then
 * resets the form or reloads the lines.
 */
#include "TfrmSiparisBirlestirme.h"

#include "SiparisIrsaliye.h"
#include "common/Etkilesim.h"
#include "common/Pencere.h"
#include "server/SqlText.h"
#include "server/Bicim.h"
#include "server/Connection.h"
#include "server/DbError.h"
#include "server/Erp.h"
#include "server/GridModel.h"
#include "server/Query.h"
#include "server/Saat.h"
#include "server/Tutar.h"
#include "session/TAyar.h"
#include "session/TProgramUser.h"
#include "session/TProperties.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Messages irsaliyeOlustur shows, in the order its checks can fail and then on success.
const QString kSatirSeciniz = QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz...");
const QString kStokYok = QStringLiteral("Teslim edilecek stok bulunamadı......");
const QString kSoru = QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz");
const QString kTamam = QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...");

// The quantity that will ship stands out from the quantities around it.
TGridColumn kesilecek(TGridColumn c)
{
    // The colour ignores the record set and row, so every row of this column gets the same pale
    // yellow.
    c.background = [](const TRecordSet &, int) { return QColor(255, 244, 204); };
    return c;
}

QVector<TGridColumn> kolonlar()
{
    // Column factory with optional visibility and display format; the format is passed through as
    // given, empty by default.
    auto k = [](const char *alan, const char *baslik, int genislik = 80, bool gorunur = true, const char *bicim = "") {
        TGridColumn c = gridKolonu(alan, baslik, genislik, QString::fromLatin1(bicim));
        c.visible = gorunur;
        return c;
    };
    return {k("STHAR_TARIH", "Belge Tarihi", 90),
            k("FISNO", "Belge No", 140),
            k("STRA_SIPKONT", "KN", 40),
            k("STHAR_TESTAR", "Teslim Tarihi", 90),
            k("STOK_KODU", "Stok Kodu", 110),
            k("STOK_ADI", "Stok Adı", 200),
            k("STHAR_GCMIK", "Miktar", 60),
            k("TESLIMMIK", "Teslim Miktar", 70),
            k("KALANMIK", "Kalan Miktar", 70),
            k("BAKIYE", "Stok Bakiye", 70),
            kesilecek(k("KESILECEKMIK", "Kesilecek Miktar", 80)),
            k("STHAR_BF", "Brüt Fiyat", 80, true, ",0.00;-,0.00"),
            k("INCKEYNO", "Sıra", 50),
            k("STHAR_CARIKOD", "Tes.Cari Kodu", 90),
            k("KOSULKODU", "Koşul Kodu", 70),
            k("ACIKLAMA", "Açıklama", 90),
            k("STHAR_SATISK1", "İsk 1", 45),
            k("STHAR_SATISK2", "İsk 2", 45),
            k("STRA_SATISK3", "İsk 3", 45),
            k("STRA_SATISK4", "İsk 4", 45),
            k("STRA_SATISK5", "İsk 5", 45),
            k("STRA_SATISK6", "İsk 6", 45),
            k("STHAR_NF", "Net Fiyat", 80, false),
            k("DEPO_KODU", "Depo Kodu", 60, false),
            k("INC_KEY_NO", "", 40, false),
            k("NETTUTAR", "", 80, false)};
}

} // namespace

void siparisIrsaliyesiAc(const TSiparisOrtami &ortam, const QString &cariKodu, QWidget *ebeveyn)
{
    TfrmSiparisBirlestirme f(ortam, ebeveyn);
    if (!f.baslat())
        return;
    f.musteriYukle(cariKodu, false);
    f.exec();
}

TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(const TSiparisOrtami &ortam, QWidget *parent)
    : TSiparisSatirPenceresi(ortam, parent)
{
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    resize(EkranaSigan(parent, QSize(1280, 640)));
    grdSiparisModel->setColumns(kolonlar());
    // What will really ship is read without scrolling: the two dates move behind the quantities
    // (on screen only; the columns keep their places for everything that reads them).
    QHeaderView *baslik = grdSiparis->horizontalHeader();
    // Each date is moved to Brüt Fiyat's current visual slot; moving a section rightwards shifts
    // the ones in between left, so the date lands just after Brüt Fiyat. Traced: Belge Tarihi goes
    // from 0 to 11 and Brüt Fiyat drops to 10; Teslim Tarihi, now at 2, goes to 10 and Brüt Fiyat
    // drops to 9. The result reads Brüt Fiyat, Teslim Tarihi, Belge Tarihi. A hidden date column
    // reports -1 and is left where it is.
    for (const char *alan : {"STHAR_TARIH", "STHAR_TESTAR"}) {
        const int v = grdSiparisModel->visibleColumnOf(QString::fromLatin1(alan));
        if (v >= 0)
            baslik->moveSection(baslik->visualIndex(v), baslik->visualIndex(grdSiparisModel->visibleColumnOf(QStringLiteral("STHAR_BF"))));
    }

    auto *alt = new QHBoxLayout(m_altPanel);
    alt->setContentsMargins(0, 0, 0, 0);
    edtIrsaliyeNo = new QLineEdit(m_altPanel);
    edtIrsaliyeNo->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    edtIrsaliyeNo->setMaxLength(15);
    // The date starts at today and sifirla puts it back there after each run.
    dtIrsTarih = new QDateEdit(Saat::bugun(), m_altPanel);
    dtIrsTarih->setObjectName(QStringLiteral("dtIrsTarih"));
    dtIrsTarih->setCalendarPopup(true);
    chkBasim = new QCheckBox(QStringLiteral("Basım"), m_altPanel);
    chkBasim->setObjectName(QStringLiteral("chkBasim"));
    lblSonuc = new QLabel(QStringLiteral("Seçilenlerin Tutarı :"), m_altPanel);
    lblSonuc->setObjectName(QStringLiteral("lblSonuc"));
    btnEvet = new QPushButton(QStringLiteral("İrsaliye Oluştur"), m_altPanel);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    alt->addWidget(new QLabel(QStringLiteral("İrsaliye No"), m_altPanel));
    alt->addWidget(edtIrsaliyeNo);
    alt->addWidget(new QLabel(QStringLiteral("Tarih"), m_altPanel));
    alt->addWidget(dtIrsTarih);
    alt->addWidget(chkBasim);
    alt->addStretch();
    alt->addWidget(lblSonuc);
    alt->addWidget(btnEvet);

    connect(btnEvet, &QPushButton::clicked, this, &TfrmSiparisBirlestirme::irsaliyeOlustur);
    connect(edtIrsaliyeNo, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // One character typed is the series: it becomes the next number of that series.
    connect(edtIrsaliyeNo, &QLineEdit::textEdited, this, [this](const QString &t) {
        // QLineEdit emits textEdited only for user edits, so the full number set here does not
        // retrigger this; only an edit leaving exactly one character does.
        if (t.size() == 1)
            irsaliyeNumarasi(t);
    });
}

void TfrmSiparisBirlestirme::irsaliyeNumarasi(const QString &seri)
{
    // Without an ERP session the series character simply stays as typed.
    if (!m_erp)
        return;
    try {
        // A new waybill document is asked for the next number in the given series; on failure the
        // field keeps its text and the ERP's message is shown.
        edtIrsaliyeNo->setText(m_erp->sonrakiNumara(m_erp->yeniBelge(TErpBelgeTuru::Irsaliye), seri));
    } catch (const TErpHatasi &h) {
        TEtkilesim::aktif().mesaj(ErpMetin::metin(ErpMetin::FaturaKaydedilemedi, h.mesaj()), 2);
    }
}

// The base setup must succeed first. With automatic series on, the number is filled from the
// configured series; if that fails, the ERP session is dropped and false keeps the dialog from
// opening. The print box starts from the user's print setting.
bool TfrmSiparisBirlestirme::baslat()
{
    if (!TSiparisSatirPenceresi::baslat())
        return false;
    if (m_ortam.ayar && m_ortam.ayar->SeriOtomatik) {
        try {
            edtIrsaliyeNo->setText(m_erp->sonrakiNumara(m_erp->yeniBelge(TErpBelgeTuru::Irsaliye), m_ortam.ayar->SeriNo));
        } catch (const TErpHatasi &h) {
            TEtkilesim::aktif().mesaj(QString::fromUtf8(ErpMetin::GenelHata) + h.mesaj(), 2);
            m_erp.reset();
            return false;
        }
    }
    chkBasim->setChecked(m_ortam.ayarlar->IsPrintCheck);
    return true;
}

void TfrmSiparisBirlestirme::belgeNoKontrol()
{
    // Looks for an order header of type '6' whose number matches the typed document number; with
    // no match focus stays on the document number.
    const TRecordSet r = openQuery(*m_ortam.conn,
                                   QStringLiteral("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"),
                                   {{"BELGENO", SqlText::likeSabit(edtBelgeNo->text())}});
    if (r.isEmpty()) {
        edtBelgeNo->setFocus();
        return;
    }
    // The customer of the matching header replaces the typed customer and is checked through
    // cariKontrol before focus moves to the customer field.
    edtCariKodu->setText(r.asString(QStringLiteral("CARI_KODU")));
    cariKontrol();
    edtCariKodu->setFocus();
}

void TfrmSiparisBirlestirme::listeYuklendi()
{
    // Cleared before anything else, so an empty list never keeps the previous order's texts.
    m_ekBilgi = TRecordSet();
    const TRecordSet &l = liste();
    if (l.isEmpty())
        return;
    // Only the first listed row decides which order's fourteen extra texts the waybill will carry.
    m_ekBilgi = openQuery(*m_ortam.conn,
                          QStringLiteral("SELECT ACIK1,ACIK2,ACIK3,ACIK4,ACIK5,ACIK6,ACIK7,ACIK8,ACIK9,ACIK10,ACIK11,ACIK12,"
                                         "ACIK13,ACIK14 FROM TBLFATUEK WHERE FATIRSNO=:FATIRSNO AND CKOD=:CKOD AND FKOD = '6'"),
                          {{"FATIRSNO", l.cell(0, l.fieldIndex(QStringLiteral("FATIRS_NO"))).toString()},
                           {"CKOD", l.cell(0, l.fieldIndex(QStringLiteral("CARI_KODU"))).toString()}});
}

void TfrmSiparisBirlestirme::secimDegisti()
{
    // What the waybill would carry: the quantity to ship (capped at stock) at the net price.
    const TRecordSet &l = liste();
    // Summed in kuruş so each line is rounded once and the total does not drift: 2 × 10.50 and 1 ×
    // 4.25 give 2100 + 425 = 2525 kuruş, shown as 25.25. Lines with nothing to ship add nothing.
    qint64 kurus = 0;
    for (int r : seciliSatirlar()) {
        const TIrsaliyeSatiri s = irsaliyeSatiri(l, r);
        if (s.miktar > 0)
            kurus += Tutar::kurusSayisi(s.miktar * s.netFiyat);
    }
    const double toplam = double(kurus) / 100;
    lblSonuc->setText(QStringLiteral("Seçilenlerin Tutarı : ") + Bicim::formatFloat(QStringLiteral("0.00"), toplam));
}

void TfrmSiparisBirlestirme::irsaliyeOlustur()
{
    TEtkilesim &e = TEtkilesim::aktif();
    const TRecordSet &l = liste();
    // Checks run in order: loaded list, customer, waybill number, selection, something to ship,
    // then confirmation; each early stop writes nothing.
    if (m_listeAcik && l.isEmpty()) {
        edtBelgeNo->setFocus();
        return;
    }
    if (edtCariKodu->text().isEmpty()) {
        edtCariKodu->setFocus();
        return;
    }
    if (edtIrsaliyeNo->text().isEmpty()) {
        edtIrsaliyeNo->setFocus();
        return;
    }
    const QList<int> secili = seciliSatirlar();
    if (secili.isEmpty()) {
        e.mesaj(kSatirSeciniz, 1);
        return;
    }
    const auto hucre = [&l](int r, const char *alan) { return l.cell(r, l.fieldIndex(QString::fromLatin1(alan))); };
    // Only positive KESILECEKMIK values count, so a selection of lines with 0 and -2 sums to 0 and
    // is refused as having no stock.
    double kesilecek = 0;
    for (int r : secili)
        if (hucre(r, "KESILECEKMIK").toDouble() > 0)
            kesilecek += hucre(r, "KESILECEKMIK").toDouble();
    if (kesilecek <= 0) {
        e.mesaj(kStokYok, 1);
        return;
    }
    if (!e.sorgu(kSoru))
        return;

    TIrsaliye irs;
    irs.belgeNo = edtIrsaliyeNo->text();
    irs.cariKodu = edtCariKodu->text();
    irs.tarih = dtIrsTarih->date();
    irs.istekleriKapat = chkSiparisBakiyeIslem->isChecked();
    // With no extra-text row found, the waybill gets no extra texts at all rather than fourteen
    // empty ones.
    if (!m_ekBilgi.isEmpty())
        for (int i = 1; i <= 14; ++i)
            irs.ekAciklamalar << m_ekBilgi.asString(QStringLiteral("ACIK%1").arg(i));
    // Selected lines with nothing to ship are left out of the waybill.
    for (int r : secili) {
        const TIrsaliyeSatiri s = irsaliyeSatiri(l, r);
        if (s.miktar > 0)
            irs.satirlar << s;
    }
    bool reddedildi = false;
    try {
        // The card of the customer typed last (ISKOSUL, PLASIYER_KODU).
        if (m_kart.isEmpty() || m_kart.asString(QStringLiteral("CARI_KOD")).compare(irs.cariKodu, Qt::CaseInsensitive) != 0)
            cariKontrol();
        // Terms apply only when the terms parameter is on and the customer's card has ISKOSUL set.
        irs.kosullu = m_kosulParametresi && !m_kart.isEmpty() && m_kart.asBool(QStringLiteral("ISKOSUL"));
        irs.plasiyerKodu = m_kart.isEmpty() ? QString() : m_kart.asString(QStringLiteral("PLASIYER_KODU"));
        irsaliyeYaz(m_ortam, *m_erp, irs);
        e.mesaj(kTamam, 0);
        if (chkBasim->isChecked()) {
            try {
                // A print failure only warns: the waybill is already written and the form still
                // resets.
                m_erp->yazdir(TErpBelgeTuru::Irsaliye, irs.belgeNo, irs.cariKodu);
            } catch (const TErpHatasi &h) {
                e.mesaj(ErpMetin::metin(ErpMetin::IrsaliyeBasilamadi, h.mesaj()), 2);
            }
        }
    } catch (const TIrsaliyeReddi &h) {
        // A rejection is marked so that the form is reloaded below instead of reset.
        e.mesaj(h.mesaj, 2);
        reddedildi = true;
    } catch (const TErpHatasi &h) {
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.mesaj()), 2);
    } catch (const TDbError &h) {
        // The driver's text is shown when present, otherwise the error's own message.
        e.mesaj(ErpMetin::metin(ErpMetin::UyariMesaji, h.driverText().isEmpty() ? h.message() : h.driverText()), 2);
    }
    if (reddedildi) {
        // The lines as they stand now, for the same customer and number: nothing was written.
        stokGetir();
        return;
    }
    // Reached after success and after an ERP or database error: the number is cleared, the date
    // goes back to today and the base form is reset.
    sifirla();
}

void TfrmSiparisBirlestirme::sifirla()
{
    edtIrsaliyeNo->clear();
    dtIrsTarih->setDate(Saat::bugun());
    formuSifirla();
}
