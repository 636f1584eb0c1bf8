-- The embedded database refuses what the server refuses. The basket's code, note and flag
-- columns turned a NULL into their default (ON CONFLICT REPLACE), which hid a client that sent
-- NULL where the server's NOT NULL columns refuse it; the search log took NULL texts the log
-- page then cannot compare. Both tables are rebuilt with plain NOT NULL columns (a default
-- only fills a column the insert does not name), their rows, key sequences and indexes kept;
-- NULLs already stored become their default. The views that name tb_sepet keep their text.
PRAGMA legacy_alter_table = ON;

ALTER TABLE tb_sepet RENAME TO tb_sepet_eski;

CREATE TABLE tb_sepet (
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
    kayit_zamani   DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))
);

INSERT INTO tb_sepet (inckeyno, cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,
                      kayit_id, sp_not, sp_onay, kayit_zamani)
SELECT inckeyno, cari_kodu, stok_kodu, IFNULL(miktar, 0), IFNULL(plasiyermi, 'H'), IFNULL(plasiyer_kodu, ''),
       IFNULL(terminal_no, 1), IFNULL(cep_isk, 0), IFNULL(kayit_id, ''), IFNULL(sp_not, ''), IFNULL(sp_onay, 1),
       kayit_zamani
  FROM tb_sepet_eski;

DELETE FROM sqlite_sequence WHERE name = 'tb_sepet';
UPDATE sqlite_sequence SET name = 'tb_sepet' WHERE name = 'tb_sepet_eski';
DROP TABLE tb_sepet_eski;

CREATE INDEX IF NOT EXISTS IX_SEPET_CARI ON tb_sepet (cari_kodu, plasiyermi);
CREATE UNIQUE INDEX IF NOT EXISTS UX_SEPET_CARI_STOK ON tb_sepet (cari_kodu, stok_kodu);

-- Search log: who searched, on which terminal, the labelled criteria ('' when none) and the
-- result count are always given by the client.
ALTER TABLE TB_ARAMA RENAME TO TB_ARAMA_ESKI;

CREATE TABLE TB_ARAMA (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    ZAMANI      DATETIME DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    KULLID      VARCHAR(35) NOT NULL COLLATE NOCASE,
    TERMINALNO  INTEGER NOT NULL,
    KISIT1      VARCHAR(250) NOT NULL DEFAULT '',
    SONUC       INTEGER NOT NULL DEFAULT 0,
    AKTIFSURE   FLOAT
);

INSERT INTO TB_ARAMA (ID, ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE)
SELECT ID, ZAMANI, IFNULL(KULLID, ''), IFNULL(TERMINALNO, 0), IFNULL(KISIT1, ''), IFNULL(SONUC, 0), AKTIFSURE
  FROM TB_ARAMA_ESKI;

DELETE FROM sqlite_sequence WHERE name = 'TB_ARAMA';
UPDATE sqlite_sequence SET name = 'TB_ARAMA' WHERE name = 'TB_ARAMA_ESKI';
DROP TABLE TB_ARAMA_ESKI;

PRAGMA legacy_alter_table = OFF;

CREATE INDEX IF NOT EXISTS IX_ARAMA_ZAMANI ON TB_ARAMA (ZAMANI);
CREATE INDEX IF NOT EXISTS IX_ARAMA_KULLID ON TB_ARAMA (KULLID, TERMINALNO);
