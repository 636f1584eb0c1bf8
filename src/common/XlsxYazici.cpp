// Office Open XML workbook through libxlsxwriter in its constant-memory mode: each row goes to
// a temporary file as soon as the next one starts, so a long list costs a few MB.
#include "common/ExcelYazici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace ExcelYazici {
namespace {

class TXlsxYazici final : public TYazici
{
public:
    explicit TXlsxYazici(const QString &yol) : m_yol(yol) {}

    // The workbook is written under a temporary name beside the target and renamed at the end;
    // making that name now also tells early whether the folder takes a file.
    bool ac(QString *hata)
    {
        const QFileInfo fi(m_yol);
        QTemporaryFile gecici(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
        gecici.setAutoRemove(false);
        if (!gecici.open()) {
            if (hata)
                *hata = gecici.errorString();
            return false;
        }
        m_gecici = gecici.fileName();
        gecici.close();
        // A temporary file is private to its owner; the export gets what a replaced file had,
        // else what a new document usually has.
        QFile::setPermissions(m_gecici, fi.exists() ? QFile::permissions(m_yol)
                                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                          | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        lxw_workbook_options secenek{};
        secenek.constant_memory = LXW_TRUE;
        m_kitap = workbook_new_opt(QFile::encodeName(m_gecici).constData(), &secenek);
        if (!m_kitap) {
            QFile::remove(m_gecici);
            if (hata)
                *hata = QStringLiteral("libxlsxwriter");
            return false;
        }
        return true;
    }

    ~TXlsxYazici() override
    {
        if (m_kitap)
            lxw_workbook_free(m_kitap);
        if (!m_gecici.isEmpty())
            QFile::remove(m_gecici);
    }

    int stil(const QString &sayiBicimi, bool kalin) override
    {
        lxw_format *f = workbook_add_format(m_kitap);
        if (!sayiBicimi.isEmpty())
            format_set_num_format(f, sayiBicimi.toUtf8().constData());
        if (kalin)
            format_set_bold(f);
        m_stiller.append(f);
        return int(m_stiller.size()) - 1;
    }

    void sayfaEkle(const QString &ad, const QVector<int> &genislikler) override
    {
        m_sayfa = workbook_add_worksheet(m_kitap, ad.left(31).toUtf8().constData());
        if (!m_sayfa) {
            m_hata = LXW_ERROR_MEMORY_MALLOC_FAILED;
            return;
        }
        for (int k = 0; k < genislikler.size() && k < kolonSiniri(); ++k)
            worksheet_set_column_pixels(m_sayfa, lxw_col_t(k), lxw_col_t(k), uint32_t(genislikler[k]), nullptr);
        worksheet_freeze_panes(m_sayfa, 1, 0);
    }

    void sayi(int satir, int kolon, double deger, int stil) override
    {
        not_et(worksheet_write_number(m_sayfa, lxw_row_t(satir), lxw_col_t(kolon), deger, m_stiller[stil]));
    }

    void metin(int satir, int kolon, const QString &deger, int stil) override
    {
        const QByteArray u = deger.toUtf8();
        not_et(worksheet_write_string(m_sayfa, lxw_row_t(satir), lxw_col_t(kolon), u.constData(), m_stiller[stil]));
    }

    void mantiksal(int satir, int kolon, bool deger, int stil) override
    {
        not_et(worksheet_write_boolean(m_sayfa, lxw_row_t(satir), lxw_col_t(kolon), deger ? 1 : 0, m_stiller[stil]));
    }

    bool bitir(QString *hata) override
    {
        if (!m_sayfa)
            sayfaEkle(QStringLiteral("Sayfa1"), {});
        lxw_error e = m_hata;
        // workbook_close frees the workbook whatever it returns.
        const lxw_error k = workbook_close(m_kitap);
        m_kitap = nullptr;
        if (e == LXW_NO_ERROR)
            e = k;
        if (e != LXW_NO_ERROR) {
            if (hata)
                *hata = QString::fromUtf8(lxw_strerror(e));
            return false;
        }
        // rename() replaces an existing file in one step, as QSaveFile does for .xls.
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(m_gecici.toStdU16String()),
                                std::filesystem::path(m_yol.toStdU16String()), ec);
        if (ec) {
            if (hata)
                *hata = QString::fromLocal8Bit(ec.message());
            return false;
        }
        m_gecici.clear();
        return true;
    }

    int satirSiniri() const override { return LXW_ROW_MAX; }
    int kolonSiniri() const override { return LXW_COL_MAX; }

private:
    QString m_yol;
    QString m_gecici;
    lxw_workbook *m_kitap = nullptr;
    lxw_worksheet *m_sayfa = nullptr;
    QVector<lxw_format *> m_stiller;
    lxw_error m_hata = LXW_NO_ERROR;

    // Keeps the first failure; the rest of the rows are still offered and ignored.
    void not_et(lxw_error e)
    {
        if (e != LXW_NO_ERROR && m_hata == LXW_NO_ERROR)
            m_hata = e;
    }
};

} // namespace

std::unique_ptr<TYazici> xlsx(const QString &yol, QString *hata)
{
    auto y = std::make_unique<TXlsxYazici>(yol);
    if (!y->ac(hata))
        return nullptr;
    return y;
}

} // namespace ExcelYazici
