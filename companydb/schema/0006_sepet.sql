-- Basket, orders and watch list: the log of deleted basket rows, order lines and the pending
-- copy of saved orders, order numbering, shipping methods, the ERP's customer-order tables as
-- the open-order check reads them, and the watch list.

-- Basket rows are written by the client with empty codes and notes sent as NULL (a dealer has
-- no representative code, the watch list sends no note): those columns take their default
-- instead of refusing the row, and a row gets its time when the insert names none. SQLite
-- cannot change a column's constraint in place, so the table is rebuilt with its rows, its
-- key sequence and its index; the views that name it keep working (legacy renaming leaves
-- their text alone).
PRAGMA legacy_alter_table = ON;

ALTER TABLE tb_sepet RENAME TO tb_sepet_eski;

CREATE TABLE tb_sepet (
    inckeyno       INTEGER PRIMARY KEY AUTOINCREMENT,
    cari_kodu      VARCHAR(35) NOT NULL COLLATE NOCASE,
    stok_kodu      VARCHAR(35) NOT NULL COLLATE NOCASE,
    miktar         FLOAT NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    plasiyermi     CHAR(1) NOT NULL ON CONFLICT REPLACE DEFAULT 'H',
    plasiyer_kodu  VARCHAR(15) NOT NULL ON CONFLICT REPLACE DEFAULT '' COLLATE NOCASE,
    terminal_no    INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    cep_isk        FLOAT NOT NULL ON CONFLICT REPLACE DEFAULT 0,
    kayit_id       VARCHAR(35) NOT NULL ON CONFLICT REPLACE DEFAULT '' COLLATE NOCASE,
    sp_not         VARCHAR(35) NOT NULL ON CONFLICT REPLACE DEFAULT '',
    sp_onay        INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,
    kayit_zamani   DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

INSERT INTO tb_sepet (inckeyno, cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,
                      kayit_id, sp_not, sp_onay, kayit_zamani)
SELECT inckeyno, cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,
       kayit_id, sp_not, sp_onay, kayit_zamani
  FROM tb_sepet_eski;

DELETE FROM sqlite_sequence WHERE name = 'tb_sepet';
UPDATE sqlite_sequence SET name = 'tb_sepet' WHERE name = 'tb_sepet_eski';
DROP TABLE tb_sepet_eski;

PRAGMA legacy_alter_table = OFF;

CREATE INDEX IF NOT EXISTS IX_SEPET_CARI ON tb_sepet (cari_kodu, plasiyermi);
CREATE INDEX IF NOT EXISTS IX_SEPET_STOK ON tb_sepet (cari_kodu, stok_kodu);

-- One row per basket row the user deleted (DURUM 'S'). SEPET_KULLID: representative code of a
-- representative session, customer code of a dealer session. NET_FIAT and BAKIYE as the basket
-- showed them. Columns stay nullable: the log must never refuse a delete.
CREATE TABLE IF NOT EXISTS TB_SEPETLOG (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    STOK_KODU     VARCHAR(35) COLLATE NOCASE,
    MIKTAR        FLOAT,
    SEPET_KULLID  VARCHAR(35) COLLATE NOCASE,
    NET_FIAT      FLOAT,
    BAKIYE        FLOAT,
    CARIKOD       VARCHAR(35) COLLATE NOCASE,
    TERMINAL_NO   INTEGER,
    DURUM         CHAR(1),
    ZAMANI        DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE INDEX IF NOT EXISTS IX_SEPETLOG_CARI ON TB_SEPETLOG (CARIKOD, ZAMANI);

-- Who sent the order: representative code of a representative session, customer code of a
-- dealer session.
ALTER TABLE tb_siparis ADD COLUMN GONDEREN_ID VARCHAR(35) NOT NULL DEFAULT '';

-- Order lines, in basket order (SIRA from 1). brutfiyat: the customer's list price; isk1..isk7:
-- the basket's discount chain (ORAN1..ORAN7), cep_isk the representative's extra discount;
-- netfiyat = brutfiyat * product of (1 - rate / 100) over the eight rates.
-- Amounts are rounded to cents per line: tutar = brutfiyat * miktar, nettoplam = netfiyat *
-- miktar, kdv_tutar = nettoplam * kdv_orani / 100, kdvli_nettoplam = nettoplam + kdv_tutar; the
-- header's totals are their sums. kayit_id: who put the row into the basket.
CREATE TABLE IF NOT EXISTS tb_siparisdetay (
    inckeyno          INTEGER PRIMARY KEY AUTOINCREMENT,
    siparis_no        INTEGER NOT NULL,
    SIRA              INTEGER NOT NULL DEFAULT 0,
    cari_kodu         VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    stok_kodu         VARCHAR(35) NOT NULL COLLATE NOCASE,
    miktar            FLOAT NOT NULL DEFAULT 0,
    olcu_br1          VARCHAR(10) NOT NULL DEFAULT '',
    brutfiyat         FLOAT NOT NULL DEFAULT 0,
    isk1              FLOAT NOT NULL DEFAULT 0,
    isk2              FLOAT NOT NULL DEFAULT 0,
    isk3              FLOAT NOT NULL DEFAULT 0,
    isk4              FLOAT NOT NULL DEFAULT 0,
    isk5              FLOAT NOT NULL DEFAULT 0,
    isk6              FLOAT NOT NULL DEFAULT 0,
    isk7              FLOAT NOT NULL DEFAULT 0,
    cep_isk           FLOAT NOT NULL DEFAULT 0,
    netfiyat          FLOAT NOT NULL DEFAULT 0,
    kdv_orani         FLOAT NOT NULL DEFAULT 0,
    kdvli_netfiyat    FLOAT NOT NULL DEFAULT 0,
    tutar             FLOAT NOT NULL DEFAULT 0,
    nettoplam         FLOAT NOT NULL DEFAULT 0,
    kdv_tutar         FLOAT NOT NULL DEFAULT 0,
    kdvli_nettoplam   FLOAT NOT NULL DEFAULT 0,
    kampanya          INTEGER NOT NULL DEFAULT 0,
    sp_not            VARCHAR(35) NOT NULL DEFAULT '',
    KAYIT_ID          VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    GONDEREN_ID       VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    sepet_inckeyno    INTEGER,
    sepet_zamani      DATETIME
);

CREATE INDEX IF NOT EXISTS IX_SIPARISDETAY_NO ON tb_siparisdetay (siparis_no, SIRA);
CREATE INDEX IF NOT EXISTS IX_SIPARISDETAY_STOK ON tb_siparisdetay (stok_kodu);

-- The client's pending copy of a saved order: the header's columns once per ordered line, with
-- the line's stock code and quantity, so that a line can be cleared when it is delivered.
CREATE TABLE IF NOT EXISTS tb_siparis_temp (
    siparis_no       INTEGER NOT NULL,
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
    kilit_kullanici  VARCHAR(15) NOT NULL DEFAULT '',
    GONDEREN_ID      VARCHAR(35) NOT NULL DEFAULT '',
    stok_kodu        VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    miktar           FLOAT NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS IX_SIPARIS_TEMP_NO ON tb_siparis_temp (siparis_no, stok_kodu);

-- Order numbers: SON_NO is the last number handed out. It only grows, so a number is never
-- given twice, also after an order row was removed; the saving procedure takes the next one
-- inside its write transaction.
CREATE TABLE IF NOT EXISTS TB_SIPARIS_NUMARA (
    ID      INTEGER PRIMARY KEY CHECK (ID = 1),
    SON_NO  INTEGER NOT NULL DEFAULT 0
);

INSERT OR IGNORE INTO TB_SIPARIS_NUMARA (ID, SON_NO)
SELECT 1, IFNULL(MAX(siparis_no), 0) FROM tb_siparis;

-- Shipping methods by kind of user: TIP 'M' dealer, 'P' field representative, 'S' every other
-- user. The first row of each kind (SIRA 0, empty SEVKTIPI) stands for "no choice".
CREATE TABLE IF NOT EXISTS TB_SEVKTIPI (
    TIP       CHAR(1) NOT NULL COLLATE NOCASE,
    SIRA      INTEGER NOT NULL,
    SEVKTIPI  VARCHAR(30) NOT NULL DEFAULT '',
    ACIK      VARCHAR(60) NOT NULL DEFAULT '',
    PRIMARY KEY (TIP, SIRA)
);

INSERT OR IGNORE INTO TB_SEVKTIPI (TIP, SIRA, SEVKTIPI, ACIK) VALUES
    ('M', 0, '', 'Seçiniz'),
    ('M', 1, 'KARGO', 'Anlaşmalı kargo ile gönderilsin'),
    ('M', 2, 'SERVİS ARACI', 'Firma servis aracı ile gönderilsin'),
    ('M', 3, 'GEL AL', 'Depodan teslim alınacak'),
    ('P', 0, '', 'Seçiniz'),
    ('P', 1, 'KARGO', 'Anlaşmalı kargo ile gönderilsin'),
    ('P', 2, 'SERVİS ARACI', 'Firma servis aracı ile gönderilsin'),
    ('P', 3, 'PLASİYER', 'Plasiyer teslim edecek'),
    ('P', 4, 'GEL AL', 'Depodan teslim alınacak'),
    ('S', 0, '', 'Seçiniz'),
    ('S', 1, 'KARGO', 'Anlaşmalı kargo ile gönderilsin'),
    ('S', 2, 'SERVİS ARACI', 'Firma servis aracı ile gönderilsin'),
    ('S', 3, 'AMBAR', 'Ambar ile gönderilsin'),
    ('S', 4, 'ACİL KURYE', 'Aynı gün kurye ile gönderilsin'),
    ('S', 5, 'GEL AL', 'Depodan teslim alınacak');

-- The ERP's customer-order header and line tables, with the columns the client reads directly
-- (open order balance of an item). Header: FATIRS_NO document number, FTIRSIP document kind
-- ('6' customer order), TIPI (1 and 3 are not real orders), UPDATE_KODU 'Y' being rewritten.
-- Lines: FISNO and STHAR_FTIRSIP point to the header, STHAR_ACIKLAMA and STHAR_CARIKOD carry
-- the customer, STHAR_HTUR 'H' open / 'K' closed, STHAR_GCKOD 'C' outgoing, STHAR_GCMIK the
-- ordered and FIRMA_DOVTUT the delivered quantity, STHAR_MALFISK / FIRMA_DOVMAL free goods
-- ordered / delivered; L_YEDEK9 -1 marks a line kept in the second unit (STHAR_GCMIK2, KKMALF);
-- C_YEDEK6 'P' a line that is not followed.
CREATE TABLE IF NOT EXISTS TBLSIPAMAS (
    FTIRSIP      CHAR(1) NOT NULL DEFAULT '6',
    FATIRS_NO    VARCHAR(15) NOT NULL COLLATE NOCASE,
    CARI_KODU    VARCHAR(35) NOT NULL COLLATE NOCASE,
    TIPI         INTEGER NOT NULL DEFAULT 2,
    UPDATE_KODU  CHAR(1),
    PRIMARY KEY (FTIRSIP, FATIRS_NO)
);

CREATE INDEX IF NOT EXISTS IX_SIPAMAS_CARI ON TBLSIPAMAS (CARI_KODU);

CREATE TABLE IF NOT EXISTS TBLSIPATRA (
    SUBE_KODU       INTEGER NOT NULL DEFAULT 0,
    FISNO           VARCHAR(15) NOT NULL COLLATE NOCASE,
    STHAR_FTIRSIP   CHAR(1) NOT NULL DEFAULT '6',
    STOK_KODU       VARCHAR(35) NOT NULL COLLATE NOCASE,
    STHAR_ACIKLAMA  VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    STHAR_CARIKOD   VARCHAR(35) NOT NULL DEFAULT '' COLLATE NOCASE,
    STHAR_HTUR      CHAR(1) NOT NULL DEFAULT 'H',
    STHAR_GCKOD     CHAR(1) NOT NULL DEFAULT 'C',
    STHAR_GCMIK     FLOAT NOT NULL DEFAULT 0,
    STHAR_GCMIK2    FLOAT NOT NULL DEFAULT 0,
    FIRMA_DOVTUT    FLOAT NOT NULL DEFAULT 0,
    STHAR_MALFISK   FLOAT NOT NULL DEFAULT 0,
    FIRMA_DOVMAL    FLOAT NOT NULL DEFAULT 0,
    KKMALF          FLOAT NOT NULL DEFAULT 0,
    L_YEDEK9        INTEGER NOT NULL DEFAULT 0,
    C_YEDEK6        CHAR(1)
);

CREATE INDEX IF NOT EXISTS IX_SIPATRA_STOK ON TBLSIPATRA (STOK_KODU, STHAR_CARIKOD);
CREATE INDEX IF NOT EXISTS IX_SIPATRA_FIS ON TBLSIPATRA (FISNO, STHAR_FTIRSIP);

-- Watch list: items a customer waits for, with the quantity he wants. onay 1: chosen in the
-- check dialog to go into the basket. Joined with the product view VW_LISTE (the client writes
-- it vw_liste; names do not depend on case).
CREATE TABLE IF NOT EXISTS tb_stoktakiplistesi (
    INCKEYNO      INTEGER PRIMARY KEY AUTOINCREMENT,
    CARI_KODU     VARCHAR(35) NOT NULL COLLATE NOCASE,
    STOK_KODU     VARCHAR(35) NOT NULL COLLATE NOCASE,
    MIKTAR        FLOAT NOT NULL DEFAULT 0,
    onay          INTEGER NOT NULL DEFAULT 0,
    KAYIT_ZAMANI  DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

CREATE INDEX IF NOT EXISTS IX_STOKTAKIP_CARI ON tb_stoktakiplistesi (CARI_KODU, STOK_KODU);
