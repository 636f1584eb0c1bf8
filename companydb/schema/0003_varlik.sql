-- Presence: the users whose program holds a link to the presence service (velunor-varlik).
-- The service owns the rows of its company key: it clears them when it starts and stops, adds a
-- row when a connection announces "<code>.t<terminal>.v<version>", refreshes SON_PING on each
-- sign of life and deletes the row when the link closes or falls silent.
-- KULLANICI_KODU: the customer code of a dealer session or the representative code of a
-- representative session. BAGLANTI_NO numbers the service's connections since its start.
-- On SQL Server the same table is created by the database script, without the COLLATE clauses
-- (the server's collation already compares codes without regard to case).
CREATE TABLE TB_ONLINE (
    SIRKET           VARCHAR(30) NOT NULL COLLATE NOCASE,
    BAGLANTI_NO      INTEGER NOT NULL,
    KULLANICI_KODU   VARCHAR(35) NOT NULL COLLATE NOCASE,
    TERMINAL_NO      INTEGER NOT NULL DEFAULT 0,
    VERSIYON         VARCHAR(30) NOT NULL DEFAULT '',
    IP_ADRES         VARCHAR(45) NOT NULL DEFAULT '',
    BAGLANMA_ZAMANI  DATETIME NOT NULL,
    SON_PING         DATETIME NOT NULL,
    PRIMARY KEY (SIRKET, BAGLANTI_NO)
);

CREATE INDEX IX_ONLINE_KULLANICI ON TB_ONLINE (KULLANICI_KODU, TERMINAL_NO);
