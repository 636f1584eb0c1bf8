/*
 * Maintains equivalent (Muadil) or complement (Tamamlayici) groups of stock items. TGrupTanimi
 * builds the SQL against the group table, member table and key column chosen by its Tur, and the
 * dialog drives it from two grids. A change of the current group row reaches uyeleriAc, which
 * reloads that group's members together with their stock names. Each list keeps its own state in
 * m_grupDurum and m_uyeDurum (Gezinme, Ekleme, Duzenleme). The navigator buttons and the entry
 * lines move that state, durumlariGoster enables the buttons from it, and a successful save
 * reloads the list and returns it to Gezinme. Database errors are caught per action and passed to
 * HataYonetimi::bildir.
 */
#include "catalogue/TfrmGrupTanim.h"
#include "catalogue/TRehber.h"
#include "common/Etkilesim.h"
#include "common/HataYonetimi.h"
#include "common/Yardimci.h"
#include "server/KolonGenislikleri.h"
#include "server/GridModel.h"
#include "server/KomutYardimci.h"
#include "server/Query.h"
#include "server/Connection.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString SilSorusu = QStringLiteral("Kayıt silinecek eminmisiniz....");
const QString GrupYokUyari = QStringLiteral("Tamamlayıcı Grubunu tanımlamalısınız...");
} // namespace

// The connection is held by reference and must outlive this object and the dialog that owns it.
TGrupTanimi::TGrupTanimi(TConnection &conn, Tur tur) : m_conn(conn), m_tur(tur) {}

QString TGrupTanimi::anahtar() const { return m_tur == Muadil ? QStringLiteral("muadil_id") : QStringLiteral("tamamlayici_id"); }
QString TGrupTanimi::grupTablosu() const
{
    return m_tur == Muadil ? QStringLiteral("tb_muadil_urun") : QStringLiteral("tb_tamamlayici_urun");
}
// The member table is the group table name plus "detay", e.g. tb_muadil_urundetay.
QString TGrupTanimi::uyeTablosu() const { return grupTablosu() + QStringLiteral("detay"); }

TRecordSet TGrupTanimi::gruplar()
{
    return openQuery(m_conn, QStringLiteral("SELECT * FROM %1 ORDER BY aciklama").arg(grupTablosu()));
}

TRecordSet TGrupTanimi::uyeler(qint64 grup)
{
    // With Muadil the condition reads "muadil_id=:muadil_id", and the group key is bound as the
    // parameter.
    return openQuery(m_conn, QStringLiteral("SELECT *  FROM %1 where %2=:%2").arg(uyeTablosu(), anahtar()), {{anahtar(), grup}});
}

TRecordSet TGrupTanimi::uyeAdlari(qint64 grup)
{
    // This is an inner join with tb_stoksabit, so a member whose code has no stock card is absent
    // here and uyeAdi gives it an empty name.
    return openQuery(m_conn,
                     QStringLiteral("SELECT  %2,%1.stok_kodu,Stok_adi  FROM %1,tb_stoksabit where  %1.stok_kodu=tb_stoksabit.stok_kodu "
                                    "and %2=:%2")
                         .arg(uyeTablosu(), anahtar()),
                     {{anahtar(), grup}});
}

// A linear scan that returns the name of the first case-insensitive code match. If either column
// is missing from the result, the loop never runs and the name is empty.
QString TGrupTanimi::uyeAdi(const TRecordSet &adlar, const QString &stokKodu)
{
    const int k = adlar.fieldIndex(QStringLiteral("stok_kodu")), a = adlar.fieldIndex(QStringLiteral("Stok_adi"));
    for (int i = 0; k >= 0 && a >= 0 && i < adlar.recordCount(); ++i)
        if (adlar.cell(i, k).toString().compare(stokKodu, Qt::CaseInsensitive) == 0)
            return adlar.cell(i, a).toString();
    return QString();
}

bool TGrupTanimi::grupKaydet(qint64 &grup, const QString &aciklama)
{
    // A whitespace-only name is refused too, and grup is left unchanged.
    if (aciklama.trimmed().isEmpty())
        return false;
    // A positive key renames that group. Otherwise a row is inserted and grup receives the new
    // key, so the caller can select the row it just created.
    if (grup > 0) {
        executeSql(m_conn, QStringLiteral("UPDATE %1 SET aciklama=:aciklama WHERE %2=:%2").arg(grupTablosu(), anahtar()),
                   {{QStringLiteral("aciklama"), aciklama}, {anahtar(), grup}});
        return true;
    }
    grup = ekleVeAnahtarAl(m_conn, QStringLiteral("INSERT INTO %1 (aciklama) VALUES (:aciklama)").arg(grupTablosu()),
                           {{QStringLiteral("aciklama"), aciklama}});
    return true;
}

bool TGrupTanimi::stokVar(const QString &stokKodu)
{
    return !openQuery(m_conn, QStringLiteral("select stok_kodu from tb_stoksabit where stok_kodu=:stok_kodu"),
                      {{QStringLiteral("stok_kodu"), stokKodu}})
                .isEmpty();
}

bool TGrupTanimi::uyeKaydet(qint64 grup, qint64 inckeyno, const QString &stokKodu)
{
    // The trimmed code is what gets checked against tb_stoksabit and what gets written. A group
    // key of 0 or below is refused.
    if (grup <= 0 || stokKodu.trimmed().isEmpty() || !stokVar(stokKodu.trimmed()))
        return false;
    // A positive inckeyno rewrites only that member row's code; its group column stays as it was.
    if (inckeyno > 0)
        executeSql(m_conn, QStringLiteral("UPDATE %1 SET stok_kodu=:stok_kodu WHERE inckeyno=:inckeyno").arg(uyeTablosu()),
                   {{QStringLiteral("stok_kodu"), stokKodu.trimmed()}, {QStringLiteral("inckeyno"), inckeyno}});
    else
        executeSql(m_conn, QStringLiteral("INSERT INTO %1 (%2,stok_kodu) VALUES (:%2,:stok_kodu)").arg(uyeTablosu(), anahtar()),
                   {{anahtar(), grup}, {QStringLiteral("stok_kodu"), stokKodu.trimmed()}});
    return true;
}

void TGrupTanimi::grupSil(qint64 grup)
{
    // The members are deleted before their group, and commit is reached only when both deletes
    // have returned.
    TTransaction t(m_conn);
    executeSql(m_conn, QStringLiteral("DELETE FROM %1 WHERE %2=:%2").arg(uyeTablosu(), anahtar()), {{anahtar(), grup}});
    executeSql(m_conn, QStringLiteral("DELETE FROM %1 WHERE %2=:%2").arg(grupTablosu(), anahtar()), {{anahtar(), grup}});
    t.commit();
}

void TGrupTanimi::uyeSil(qint64 inckeyno)
{
    executeSql(m_conn, QStringLiteral("DELETE FROM %1 WHERE inckeyno=:inckeyno").arg(uyeTablosu()),
               {{QStringLiteral("inckeyno"), inckeyno}});
}

// ---------------------------------------------------------------------------------------------

namespace {

// Creates an auto-raised tool button showing a glyph, with the action name as tooltip, and appends
// it to layout l.
QToolButton *dugme(QWidget *p, QLayout *l, const QString &ad, const QString &metin, const QString &ipucu)
{
    auto *b = new QToolButton(p);
    b->setObjectName(ad);
    b->setText(metin);
    b->setToolTip(ipucu);
    b->setAutoRaise(true);
    l->addWidget(b);
    return b;
}

// The model is parented to the view and handed back through the model reference. The view is
// read-only with single-row selection.
QTableView *liste(QWidget *p, const char *ad, TGridModel *&model, const QVector<TGridColumn> &k)
{
    auto *v = new QTableView(p);
    v->setObjectName(QString::fromLatin1(ad));
    model = new TGridModel(v);
    model->setColumns(k);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setStretchLastSection(true);
    return v;
}

} // namespace

TfrmGrupTanim::TfrmGrupTanim(TConnection &conn, TGrupTanimi::Tur tur, QWidget *parent) : QDialog(parent), m_tanim(conn, tur)
{
    const bool muadil = tur == TGrupTanimi::Muadil;
    setObjectName(muadil ? QStringLiteral("frmMuadilTanim") : QStringLiteral("frmTamamlayiciTanim"));
    setWindowTitle(muadil ? QStringLiteral("Muadil Stok Tanımlama") : QStringLiteral("Tamamlayıcı Grup Stok Tanımlama"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 620);
    auto *l = new QVBoxLayout(this);

    auto *gn = new QHBoxLayout;
    btnGrupEkle = dugme(this, gn, QStringLiteral("btnGrupEkle"), QStringLiteral("+"), QStringLiteral("Ekle"));
    btnGrupSonaEkle = dugme(this, gn, QStringLiteral("btnGrupSonaEkle"), QStringLiteral("+|"), QStringLiteral("Sona Ekle"));
    btnGrupSil = dugme(this, gn, QStringLiteral("btnGrupSil"), QStringLiteral("−"), QStringLiteral("Sil"));
    btnGrupDuzenle = dugme(this, gn, QStringLiteral("btnGrupDuzenle"), QStringLiteral("▲"), QStringLiteral("Düzenle"));
    btnGrupKaydet = dugme(this, gn, QStringLiteral("btnGrupKaydet"), QStringLiteral("✓"), QStringLiteral("Kaydet"));
    btnGrupVazgec = dugme(this, gn, QStringLiteral("btnGrupVazgec"), QStringLiteral("✗"), QStringLiteral("Vazgeç"));
    gn->addStretch();
    l->addLayout(gn);
    auto *gs = new QHBoxLayout;
    edtGrup = new QLineEdit(this);
    edtGrup->setObjectName(QStringLiteral("edtGrup"));
    // The input length limit follows the group name column of the chosen type.
    girisSiniri(edtGrup, m_tanim.tur() == TGrupTanimi::Muadil ? KolonGenisligi::MuadilGrup : KolonGenisligi::TamamlayiciGrup);
    edtGrup->setPlaceholderText(QStringLiteral("Yeni Kayıt Ekleyiniz.."));
    btnGrupRehber = dugme(this, gs, QStringLiteral("btnGrupRehber"), QStringLiteral("..."), QStringLiteral("Grup Rehberi"));
    // The line edit is inserted at index 0, so it sits left of the lookup button and takes the
    // spare width.
    gs->insertWidget(0, edtGrup, 1);
    l->addLayout(gs);
    grdGrup = liste(this, "grdGrup", grdGrupModel,
                    {{QStringLiteral("aciklama"), muadil ? QStringLiteral("Muadil Ürün Grubu") : QStringLiteral("Tamamlayıcı Ürün Grubu"), 400}});
    l->addWidget(grdGrup, 1);

    auto *un = new QHBoxLayout;
    btnUyeEkle = dugme(this, un, QStringLiteral("btnUyeEkle"), QStringLiteral("+"), QStringLiteral("Ekle"));
    btnUyeSil = dugme(this, un, QStringLiteral("btnUyeSil"), QStringLiteral("−"), QStringLiteral("Sil"));
    btnUyeDuzenle = dugme(this, un, QStringLiteral("btnUyeDuzenle"), QStringLiteral("▲"), QStringLiteral("Düzenle"));
    btnUyeKaydet = dugme(this, un, QStringLiteral("btnUyeKaydet"), QStringLiteral("✓"), QStringLiteral("Kaydet"));
    btnUyeVazgec = dugme(this, un, QStringLiteral("btnUyeVazgec"), QStringLiteral("✗"), QStringLiteral("Vazgeç"));
    un->addStretch();
    l->addLayout(un);
    auto *us = new QHBoxLayout;
    edtStokKodu = new QLineEdit(this);
    edtStokKodu->setObjectName(QStringLiteral("edtStokKodu"));
    edtStokKodu->setPlaceholderText(QStringLiteral("Yeni Kayıt Ekleyiniz..."));
    us->addWidget(edtStokKodu, 1);
    btnStokRehber = dugme(this, us, QStringLiteral("btnStokRehber"), QStringLiteral("..."), QStringLiteral("Stok Rehberi"));
    l->addLayout(us);
    grdUye = liste(this, "grdUye", grdUyeModel,
                   {{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 150}, {QStringLiteral("stok_adi"), QStringLiteral("Stok Adi"), 350}});
    l->addWidget(grdUye, 1);

    connect(btnGrupEkle, &QToolButton::clicked, this, &TfrmGrupTanim::grupEkle);
    // Append and insert run the same slot.
    connect(btnGrupSonaEkle, &QToolButton::clicked, this, &TfrmGrupTanim::grupEkle);
    connect(btnGrupSil, &QToolButton::clicked, this, &TfrmGrupTanim::grupSil);
    connect(btnGrupDuzenle, &QToolButton::clicked, this, &TfrmGrupTanim::grupDuzenle);
    connect(btnGrupKaydet, &QToolButton::clicked, this, &TfrmGrupTanim::grupKaydet);
    connect(btnGrupVazgec, &QToolButton::clicked, this, &TfrmGrupTanim::grupVazgec);
    connect(btnGrupRehber, &QToolButton::clicked, this, &TfrmGrupTanim::grupRehber);
    connect(btnUyeEkle, &QToolButton::clicked, this, &TfrmGrupTanim::uyeEkle);
    connect(btnUyeSil, &QToolButton::clicked, this, &TfrmGrupTanim::uyeSil);
    connect(btnUyeDuzenle, &QToolButton::clicked, this, &TfrmGrupTanim::uyeDuzenle);
    connect(btnUyeKaydet, &QToolButton::clicked, this, &TfrmGrupTanim::uyeKaydet);
    connect(btnUyeVazgec, &QToolButton::clicked, this, &TfrmGrupTanim::uyeVazgec);
    connect(btnStokRehber, &QToolButton::clicked, this, &TfrmGrupTanim::stokRehber);
    // Typing into a new-item row starts a new record; Enter posts it.
    connect(edtGrup, &QLineEdit::textEdited, this, [this] {
        // Typing while browsing switches to Ekleme without clearing what was typed. Enter then
        // calls grupKaydet, which does nothing in Gezinme.
        if (m_grupDurum == Gezinme)
            m_grupDurum = Ekleme, durumlariGoster();
    });
    connect(edtGrup, &QLineEdit::returnPressed, this, &TfrmGrupTanim::grupKaydet);
    connect(edtStokKodu, &QLineEdit::textEdited, this, [this] {
        // uyeEkle refuses and clears the line when no group is selected, so typing without a group
        // leaves nothing behind.
        if (m_uyeDurum == Gezinme)
            uyeEkle();
    });
    connect(edtStokKodu, &QLineEdit::returnPressed, this, &TfrmGrupTanim::uyeKaydet);

    // The first load has no previous selection, so the first group (if any) becomes current and
    // its members are shown.
    gruplariAc();
}

qint64 TfrmGrupTanim::seciliGrup() const
{
    const int r = grdGrup->currentIndex().row();
    const TRecordSet &g = grdGrupModel->recordSet();
    // Returns 0 when there is no current row or the row is outside the record set; otherwise the
    // key is read from the anahtar() column.
    return r < 0 || r >= g.recordCount() ? 0 : g.cell(r, g.fieldIndex(m_tanim.anahtar())).toLongLong();
}

void TfrmGrupTanim::gruplariAc()
{
    // The current group is taken before the model is replaced, so grubaGit can select it again.
    const qint64 onceki = seciliGrup();
    try {
        grdGrupModel->setRecordSet(m_tanim.gruplar());
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
    // UniqueConnection keeps repeated calls from connecting the row-change handler more than once.
    if (grdGrup->selectionModel())
        connect(grdGrup->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmGrupTanim::uyeleriAc,
                Qt::UniqueConnection);
    grubaGit(onceki);
}

void TfrmGrupTanim::grubaGit(qint64 grup)
{
    const TRecordSet &g = grdGrupModel->recordSet();
    // A key that is not found, or 0, falls back to the first row; an empty list leaves no current
    // row.
    int r = grup > 0 ? g.findFirst(m_tanim.anahtar(), grup) : -1;
    if (r < 0 && g.recordCount() > 0)
        r = 0;
    if (r >= 0)
        grdGrup->setCurrentIndex(grdGrupModel->index(r, 0));
    // Called directly so the members reload even when the current row did not change and no
    // row-change signal fires.
    uyeleriAc();
}

void TfrmGrupTanim::uyeleriAc()
{
    const qint64 grup = seciliGrup();
    // Stays empty when no group is selected or a query fails, so the member grid is cleared.
    TRecordSet uyeler;
    try {
        if (grup > 0) {
            m_adlar = m_tanim.uyeAdlari(grup);
            const TRecordSet u = m_tanim.uyeler(grup);
            // The member name is computed from the name list, empty when it is not there.
            QStringList alanlar = u.fieldNames();
            alanlar << QStringLiteral("stok_adi");
            // The result has every member column plus stok_adi. For example, a row (inckeyno 12,
            // muadil_id 3, stok_kodu "A1") gains the name of A1 from m_adlar.
            TRecordSet::Builder b(alanlar);
            const int k = u.fieldIndex(QStringLiteral("stok_kodu"));
            for (int i = 0; i < u.recordCount(); ++i) {
                QVector<QVariant> s;
                for (int c = 0; c < u.fieldCount(); ++c)
                    s << u.cell(i, c);
                s << TGrupTanimi::uyeAdi(m_adlar, u.cell(i, k).toString());
                b.addRow(std::move(s));
            }
            uyeler = b.finish();
        }
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
    grdUyeModel->setRecordSet(uyeler);
    if (!uyeler.isEmpty())
        grdUye->setCurrentIndex(grdUyeModel->index(0, 0));
    // Any pending member insert or edit is dropped whenever the members are reloaded.
    m_uyeDurum = Gezinme;
    edtStokKodu->clear();
    durumlariGoster();
}

void TfrmGrupTanim::durumlariGoster()
{
    const bool gGez = m_grupDurum == Gezinme, uGez = m_uyeDurum == Gezinme;
    for (QToolButton *b : {btnGrupEkle, btnGrupSonaEkle, btnGrupSil, btnGrupDuzenle})
        b->setEnabled(gGez);
    // The delete button, enabled by the loop above, is set again here: it also needs a selected
    // group.
    btnGrupSil->setEnabled(gGez && seciliGrup() > 0);
    btnGrupKaydet->setEnabled(!gGez);
    btnGrupVazgec->setEnabled(!gGez);
    for (QToolButton *b : {btnUyeEkle, btnUyeDuzenle})
        b->setEnabled(uGez);
    // Member delete also needs at least one member row.
    btnUyeSil->setEnabled(uGez && grdUyeModel->rowCount() > 0);
    btnUyeKaydet->setEnabled(!uGez);
    btnUyeVazgec->setEnabled(!uGez);
}

void TfrmGrupTanim::grupEkle()
{
    m_grupDurum = Ekleme;
    edtGrup->clear();
    edtGrup->setFocus();
    durumlariGoster();
}

void TfrmGrupTanim::grupDuzenle()
{
    const int r = grdGrup->currentIndex().row();
    if (r < 0)
        return;
    m_grupDurum = Duzenleme;
    const TRecordSet &g = grdGrupModel->recordSet();
    edtGrup->setText(g.cell(r, g.fieldIndex(QStringLiteral("aciklama"))).toString());
    edtGrup->setFocus();
    durumlariGoster();
}

void TfrmGrupTanim::grupKaydet()
{
    if (m_grupDurum == Gezinme)
        return;
    // Duzenleme passes the selected key so that group is renamed. Ekleme passes 0, so a row is
    // inserted and grup comes back holding the new key.
    qint64 grup = m_grupDurum == Duzenleme ? seciliGrup() : 0;
    try {
        // An empty name is refused silently: the row stays in editing.
        if (!m_tanim.grupKaydet(grup, edtGrup->text()))
            return;
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
        return;
    }
    m_grupDurum = Gezinme;
    edtGrup->clear();
    // After the save, the list is reloaded and the saved group is selected again by its key.
    const TRecordSet g = m_tanim.gruplar();
    grdGrupModel->setRecordSet(g);
    grubaGit(grup);
}

void TfrmGrupTanim::grupVazgec()
{
    m_grupDurum = Gezinme;
    edtGrup->clear();
    durumlariGoster();
}

void TfrmGrupTanim::grupSil()
{
    const qint64 grup = seciliGrup();
    // Nothing happens without a selected group or when the confirmation is declined.
    if (grup <= 0 || !TEtkilesim::aktif().sorgu(SilSorusu))
        return;
    try {
        m_tanim.grupSil(grup);
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
    // The list is reloaded even after a failed delete, and the first group becomes current.
    grdGrupModel->setRecordSet(m_tanim.gruplar());
    grubaGit(0);
}

void TfrmGrupTanim::uyeEkle()
{
    // For Muadil the refusal is silent; only Tamamlayici shows a warning.
    if (seciliGrup() <= 0) {
        // Without a group the new row is refused.
        if (m_tanim.tur() == TGrupTanimi::Tamamlayici)
            MesajGoster(GrupYokUyari, 1);
        edtStokKodu->clear();
        return;
    }
    m_uyeDurum = Ekleme;
    edtStokKodu->setFocus();
    durumlariGoster();
}

void TfrmGrupTanim::uyeDuzenle()
{
    // Loads the current member's code into the entry line without moving focus.
    const int r = grdUye->currentIndex().row();
    if (r < 0)
        return;
    m_uyeDurum = Duzenleme;
    const TRecordSet &u = grdUyeModel->recordSet();
    edtStokKodu->setText(u.cell(r, u.fieldIndex(QStringLiteral("stok_kodu"))).toString());
    durumlariGoster();
}

void TfrmGrupTanim::uyeKaydet()
{
    if (m_uyeDurum == Gezinme)
        return;
    qint64 kayit = 0;
    // In editing, the current member's inckeyno is taken; with no current row it is 0 and the save
    // inserts instead.
    if (m_uyeDurum == Duzenleme) {
        const int r = grdUye->currentIndex().row();
        const TRecordSet &u = grdUyeModel->recordSet();
        kayit = r < 0 ? 0 : u.cell(r, u.fieldIndex(QStringLiteral("inckeyno"))).toLongLong();
    }
    try {
        // An empty or unknown code is refused silently.
        if (!m_tanim.uyeKaydet(seciliGrup(), kayit, edtStokKodu->text()))
            return;
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
        return;
    }
    // Both member lists are read again, so the names follow.
    uyeleriAc();
}

void TfrmGrupTanim::uyeVazgec()
{
    m_uyeDurum = Gezinme;
    edtStokKodu->clear();
    durumlariGoster();
}

void TfrmGrupTanim::uyeSil()
{
    // The row's inckeyno is read only after the confirmation is accepted.
    const int r = grdUye->currentIndex().row();
    if (r < 0 || !TEtkilesim::aktif().sorgu(SilSorusu))
        return;
    const TRecordSet &u = grdUyeModel->recordSet();
    try {
        m_tanim.uyeSil(u.cell(r, u.fieldIndex(QStringLiteral("inckeyno"))).toLongLong());
    } catch (const std::exception &e) {
        HataYonetimi::bildir(e);
    }
    // Members are reloaded whether or not the delete succeeded.
    uyeleriAc();
}

void TfrmGrupTanim::grupRehber()
{
    const bool muadil = m_tanim.tur() == TGrupTanimi::Muadil;
    // An empty result means the lookup was closed without a choice.
    const QString secilen =
        TRehber::RehberCreate(m_tanim.baglanti(), muadil ? TRehberListType::rbMuadil : TRehberListType::rbTamamlayici, false);
    if (secilen.isEmpty())
        return;
    // Equivalents by name, complements by key; case ignored, a partial (leading) match will do.
    const TRecordSet &g = grdGrupModel->recordSet();
    const int alan = g.fieldIndex(muadil ? QStringLiteral("aciklama") : m_tanim.anahtar());
    // The first row in name order whose field starts with the chosen text becomes current; with no
    // match the selection stays.
    for (int r = 0; r < g.recordCount(); ++r)
        if (g.cell(r, alan).toString().startsWith(secilen, Qt::CaseInsensitive)) {
            grdGrup->setCurrentIndex(grdGrupModel->index(r, 0));
            return;
        }
}

void TfrmGrupTanim::stokRehber()
{
    const QString secilen = TRehber::RehberCreate(m_tanim.baglanti(), TRehberListType::rbStok, false);
    if (secilen.isEmpty())
        return;
    // While browsing, the chosen code edits the current member row if there is one and otherwise
    // starts a new member row.
    if (m_uyeDurum == Gezinme) {
        if (grdUye->currentIndex().isValid())
            uyeDuzenle();
        else
            uyeEkle();
    }
    // uyeEkle may refuse when there is no group. In that case the state stays Gezinme and the
    // chosen code is not placed in the line.
    if (m_uyeDurum != Gezinme)
        edtStokKodu->setText(secilen);
}
