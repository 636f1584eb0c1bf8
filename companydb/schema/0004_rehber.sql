-- Sources of the lookup dialogs: customers with their balance, the stock list, open baskets,
-- waiting and ERP orders, complements groups.
-- The basket and order tables are created here only when no earlier file has made them; their
-- columns are the ones the client reads and writes.

-- Basket rows, one per item a user has put aside for a customer.
-- plasiyermi: 'E' written by a representative; kayit_id: representative code or customer code
-- of the writer; sp_onay: 1 the row goes into the next order.
CREATE TABLE IF NOT EXISTS tb_sepet (
    inckeyno       INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu      VARCHAR(35) NOT NULL COLLATE NOCASE,
    stok_kodu      VARCHAR(35) NOT NULL COLLATE NOCASE,
    miktar         FLOAT NOT NULL DEFAULT 0,
    plasiyermi     CHAR(1) NOT NULL DEFAULT 'H',
    plasiyer_kodu  VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    terminal_no    INTEGER NOT NULL DEFAULT 1,
    cep_isk        FLOAT NOT NULL DEFAULT 0,
    kayit_id       VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    sp_not         VARCHAR(35) NOT NULL DEFAULT '',
    sp_onay        INTEGER NOT NULL DEFAULT 1,
    kayit_zamani   DATETIME
);

CREATE INDEX IF NOT EXISTS IX_SEPET_CARI ON tb_sepet (cari_kodu, plasiyermi);

-- Order headers saved from the basket. onaylanmis: 'H' waiting, 'E' transferred to the ERP,
-- 'S' deleted, 'X' failed (text in HATAACK); muhasebe_onay 'E' cleared by accounting;
-- kilitli 'E' locked with kilit_sifre. The customer's name comes from TB_CARISABIT.
CREATE TABLE IF NOT EXISTS tb_siparis (
    siparis_no       INTEGER PRIMARY KEY,
    cari_kodu        VARCHAR(35) NOT NULL COLLATE NOCASE,
    kayit_carikodu   VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    tarih            DATETIME,
    plasiyermi       CHAR(1) NOT NULL DEFAULT 'H',
    plasiyer_kodu    VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    terminal_no      INTEGER NOT NULL DEFAULT 1,
    kosul_kodu       VARCHAR(15) NOT NULL DEFAULT '' COLLATE NOCASE,
    siparis_not      VARCHAR(280) NOT NULL DEFAULT '',
    SEVKTIPI         VARCHAR(5) NOT NULL DEFAULT '',
    SEVKFIRMA        VARCHAR(60) NOT NULL DEFAULT '',
    ISNAKLIYE        INTEGER NOT NULL DEFAULT 0,
    brut_toplam      FLOAT NOT NULL DEFAULT 0,
    iskonto          FLOAT NOT NULL DEFAULT 0,
    kdv              FLOAT NOT NULL DEFAULT 0,
    genel_toplam     FLOAT NOT NULL DEFAULT 0,
    vade             DATETIME,
    genel_isk1o      FLOAT NOT NULL DEFAULT 0,
    genel_isk2o      FLOAT NOT NULL DEFAULT 0,
    genel_isk3o      FLOAT NOT NULL DEFAULT 0,
    genel_isk1t      FLOAT NOT NULL DEFAULT 0,
    genel_isk2t      FLOAT NOT NULL DEFAULT 0,
    genel_isk3t      FLOAT NOT NULL DEFAULT 0,
    onaylanmis       CHAR(1) NOT NULL DEFAULT 'H',
    muhasebe_onay    CHAR(1) NOT NULL DEFAULT 'H',
    onaylayan        VARCHAR(15) NOT NULL DEFAULT '',
    onay_tarih       DATETIME,
    aktaran          VARCHAR(15) NOT NULL DEFAULT '',
    entegre          CHAR(1) NOT NULL DEFAULT 'H',
    entegre_no       VARCHAR(15) NOT NULL DEFAULT '',
    siparis_yanit    VARCHAR(2000) NOT NULL DEFAULT '',
    HATAACK          VARCHAR(2000) NOT NULL DEFAULT '',
    kilitli          CHAR(1) NOT NULL DEFAULT 'H',
    kilit_sifre      VARCHAR(32) NOT NULL DEFAULT '',
    kilit_aciklama   VARCHAR(150) NOT NULL DEFAULT '',
    kilit_kullanici  VARCHAR(15) NOT NULL DEFAULT ''
);

CREATE INDEX IF NOT EXISTS IX_SIPARIS_CARI ON tb_siparis (cari_kodu, onaylanmis);

-- Complements groups (members are listed per group elsewhere).
CREATE TABLE IF NOT EXISTS TB_TAMAMLAYICI_URUN (
    TAMAMLAYICI_ID  INTEGER PRIMARY KEY,
    ACIKLAMA        VARCHAR(100) NOT NULL
);

INSERT OR IGNORE INTO TB_TAMAMLAYICI_URUN (TAMAMLAYICI_ID, ACIKLAMA) VALUES
    (1, 'FREN BALATASI VE FREN DİSKİ'),
    (2, 'DEBRİYAJ SETİ VE VOLANT'),
    (3, 'TRİGER SETİ VE DEVİRDAİM'),
    (4, 'AMORTİSÖR, TAKOZ VE RULMAN'),
    (5, 'ŞANZIMAN TAKOZU VE ŞANZIMAN YAĞI'),
    (6, 'ABS''Lİ FREN SİSTEMİ SENSÖRLERİ'),
    (7, 'YAĞ FİLTRESİ VE MOTOR YAĞI'),
    (8, 'ATEŞLEME BOBİNİ VE BUJİ');

-- Customers with their balance. BAKIYE is positive when the customer owes; BAKIYE_R is the
-- balance as the lookup shows it. Account movements are not in this database yet, so both are 0
-- until the view is redefined over them.
CREATE VIEW IF NOT EXISTS VW_CARIBAKIYE AS
SELECT C.CARI_KOD, C.CARI_ISIM, C.TEL1, C.IL, C.ILCE, C.PLASIYER_KODU, C.KOSUL_KODU AS Kosul_Kodu,
       C.BOLGE_KODU, C.AYNICARI, C.CARI_DURUMU,
       0.0 AS BORC, 0.0 AS ALACAK, 0.0 AS BAKIYE, 0.0 AS BAKIYE_R
  FROM TB_CARISABIT C;

-- The stock list: stock cards as the client reads them.
CREATE VIEW IF NOT EXISTS VW_LISTE AS
SELECT S.ID, S.STOK_KODU, S.STOK_ADI, S.URETICI_KODU, S.MARKA, S.TEDARIKCI_KODU, S.ARAC_MARKA, S.ARAC_MODEL,
       S.GRUP_KODU, S.KOD_1, S.KOD_2, S.OLCU_BR1, S.OLCU_BR2, S.BR1_PAYDA, S.BR2_PAYDA,
       S.SATIS_FIAT1, S.DOVIZ_TIPI, S.DOV_FIAT, S.KDV_ORANI, S.ISK_KISIT,
       S.STOK_BAKIYE, S.STOK_BAKIYE1, S.STOK_BAKIYE2, S.KRITIK_MIKTAR, S.TEMIN_DURUMU,
       S.STOK_DURUM, S.STOK_DURUM1, S.STOK_DURUM2, S.YENI_URUN, S.KAMPANYA, S.KMP_ORAN, S.KMP_FIAT,
       S.IMG, S.RAF_KODU, S.ACIKLAMA, S.MUADIL_GRUP, S.KAYIT_TARIHI
  FROM TB_STOKSABIT S;

-- Open baskets written by representatives, one row per customer and representative.
-- CARI_KOD repeats cari_kodu so that the representatives' customer restriction applies.
CREATE VIEW IF NOT EXISTS vw_pls_aciksepet AS
SELECT S.cari_kodu AS cari_kodu, S.cari_kodu AS CARI_KOD, IFNULL(C.CARI_ISIM, '') AS cari_isim,
       IFNULL(C.ILCE, '') AS ilce, IFNULL(C.IL, '') AS il, S.plasiyer_kodu AS PLASIYER_KODU,
       COUNT(*) AS KALEMADET
  FROM tb_sepet S
  LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = S.cari_kodu
 WHERE S.plasiyermi = 'E'
 GROUP BY S.cari_kodu, S.plasiyer_kodu, C.CARI_ISIM, C.ILCE, C.IL;

-- Open baskets the customers filled themselves, one row per customer; PLASIYER_KODU is the
-- customer's representative.
CREATE VIEW IF NOT EXISTS vw_musteri_aciksepet AS
SELECT S.cari_kodu AS cari_kodu, S.cari_kodu AS CARI_KOD, IFNULL(C.CARI_ISIM, '') AS cari_isim,
       IFNULL(C.ILCE, '') AS ilce, IFNULL(C.IL, '') AS il, IFNULL(C.PLASIYER_KODU, '') AS PLASIYER_KODU,
       COUNT(*) AS KALEMADET
  FROM tb_sepet S
  LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = S.cari_kodu
 WHERE S.plasiyermi = 'H'
 GROUP BY S.cari_kodu, C.CARI_ISIM, C.ILCE, C.IL, C.PLASIYER_KODU;

-- Orders waiting for processing.
CREATE VIEW IF NOT EXISTS VW_SIPARIS_TESLIM AS
SELECT O.siparis_no AS sipno, O.cari_kodu AS cari_kod, IFNULL(C.CARI_ISIM, '') AS cari_isim, O.tarih AS Tarih,
       O.plasiyer_kodu AS PLASIYER_KODU, O.genel_toplam AS genel_toplam
  FROM tb_siparis O
  LEFT JOIN TB_CARISABIT C ON C.CARI_KOD = O.cari_kodu
 WHERE O.onaylanmis = 'H';

-- A customer's orders in the ERP (document number FATIRS_NO). The ERP's order tables are not
-- in this database yet: the view has its columns and no rows until it is redefined over them.
CREATE VIEW IF NOT EXISTS VW_MUSTERI_SIPARIS AS
SELECT CAST(NULL AS VARCHAR(15)) AS FATIRS_NO, CAST(NULL AS VARCHAR(35)) AS CARI_KOD,
       CAST(NULL AS VARCHAR(120)) AS CARI_ISIM, CAST(NULL AS DATETIME) AS TARIH
 WHERE 0;
