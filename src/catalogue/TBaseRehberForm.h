#pragma once
#include "catalogue/TRehberTanim.h"
#include "server/GridModel.h"

#include <QDialog>
#include <QList>
#include <QVector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TConnection;

// The generic lookup dialog: search fields on a grey-labelled panel on the left, the result grid
// on the right. "Bul" searches the source on the server, a chosen row closes the dialog with the
// value of ReturnField.
class TBaseRehberForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseRehberForm(QWidget *parent = nullptr);
    ~TBaseRehberForm() override;

    TConnection *Connection = nullptr;
    QString TableName;        // source and the start of its condition, ending in "where 1=1"
    QString ReturnField;      // column whose value is returned
    QString ReturnValue;      // the result; empty until a row is chosen
    QString SortField;        // may carry "DESC"
    QString FocusControlName; // search field focused on opening (exact name)
    QString fKisit;           // extra condition lines, each beginning with "and"
    int fPos = 0;             // search fields created so far
    bool fSQL = false;        // the select list is rebuilt on every search

    // Adds one search field (label "Label"+name, box named like the field) and its grid column.
    void TextEditCreate(const QString &AFieldName, const QString &AFieldCaption, int AFieldWidth);

    // Display format of a field's grid column (amounts).
    void alanBicimi(const QString &alan, const QString &bicim);

    const QVector<TRehberAlan> &alanlar() const { return m_alanlar; }
    QLineEdit *alanKutusu(const QString &alan) const;
    QTableView *grdRehber() const { return m_grid; }
    TGridModel *model() const { return m_model; }
    QPushButton *btnBul() const { return m_btnBul; }
    QPushButton *btnTamam() const { return m_btnTamam; }
    QPushButton *btnIptal() const { return m_btnIptal; }
    // True after a search that succeeded (the result may be empty).
    bool sorguAcik() const { return m_acik; }

public Q_SLOTS:
    void btnBulClick();
    void btnTamamClick();
    void btnIptalClick();
    void grdRehberDblClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_pnlSol = nullptr;
    QLabel *m_lblBaslik = nullptr;
    QTableView *m_grid = nullptr;
    TGridModel *m_model = nullptr;
    QPushButton *m_btnBul = nullptr;
    QPushButton *m_btnTamam = nullptr;
    QPushButton *m_btnIptal = nullptr;
    QAction *m_actExcel = nullptr;
    QVector<TRehberAlan> m_alanlar;
    QList<QLineEdit *> m_kutular;
    QVector<TGridColumn> m_kolonlar;
    bool m_acik = false;

    void FormShow();
    void secimYap();
    void dugmeleriYerlestir();
    void varsayilanDugme(QWidget *odak);
};
