-- Scalar functions the client names inside its statements (with dbo.). CREATE OR ALTER keeps
-- the script repeatable and brings an older body up to date.

-- The text in one comparable form: Turkish letters in their Latin base letter, whether typed as
-- Turkish letters or as their code-page folding (þ Þ Ý ý Ð ð), then upper case. The lookups
-- compare both sides through it. The second argument does not change the result.
CREATE OR ALTER FUNCTION dbo.af_EngChange (@Metin NVARCHAR(4000), @Secenek VARCHAR(10))
RETURNS NVARCHAR(4000)
AS
BEGIN
    IF @Metin IS NULL
        RETURN NULL;
    -- Every variant of a letter goes to the same base letter, so the result does not depend on
    -- whether the collation ignores case; i is replaced before UPPER, which under a Turkish
    -- collation would make it the dotted capital.
    DECLARE @s NVARCHAR(4000) = @Metin;
    SELECT @s = REPLACE(@s, N'ş', N'S');
    SELECT @s = REPLACE(@s, N'Ş', N'S');
    SELECT @s = REPLACE(@s, N'þ', N'S');
    SELECT @s = REPLACE(@s, N'Þ', N'S');
    SELECT @s = REPLACE(@s, N'ı', N'I');
    SELECT @s = REPLACE(@s, N'İ', N'I');
    SELECT @s = REPLACE(@s, N'ý', N'I');
    SELECT @s = REPLACE(@s, N'Ý', N'I');
    SELECT @s = REPLACE(@s, N'i', N'I');
    SELECT @s = REPLACE(@s, N'ğ', N'G');
    SELECT @s = REPLACE(@s, N'Ğ', N'G');
    SELECT @s = REPLACE(@s, N'ð', N'G');
    SELECT @s = REPLACE(@s, N'Ð', N'G');
    SELECT @s = REPLACE(@s, N'ü', N'U');
    SELECT @s = REPLACE(@s, N'Ü', N'U');
    SELECT @s = REPLACE(@s, N'ö', N'O');
    SELECT @s = REPLACE(@s, N'Ö', N'O');
    SELECT @s = REPLACE(@s, N'ç', N'C');
    SELECT @s = REPLACE(@s, N'Ç', N'C');
    SELECT @s = UPPER(@s);
    RETURN @s;
END;
GO

-- Rate n (1..4) of the discount condition for the item's brand, else of the condition's row for
-- no brand; a net-price campaign item has none, a percentage campaign item takes its campaign
-- rate as the fourth. The same rule as VW_SATIS.
CREATE OR ALTER FUNCTION dbo.af_KosulIskonto (@N INT, @KosulKodu VARCHAR(15), @Marka VARCHAR(30), @StokKodu VARCHAR(35))
RETURNS FLOAT
AS
BEGIN
    IF @N < 1 OR @N > 4
        RETURN 0;
    DECLARE @Kampanya INT, @KampanyaOrani FLOAT;
    SELECT @Kampanya = KAMPANYA, @KampanyaOrani = KMP_ORAN FROM dbo.TB_STOKSABIT WHERE STOK_KODU = @StokKodu;
    IF @Kampanya = 1
        RETURN 0;
    IF @Kampanya = 2 AND @N = 4
        RETURN ISNULL(@KampanyaOrani, 0);
    DECLARE @Oran FLOAT;
    SELECT @Oran = CASE @N WHEN 1 THEN ISK1 WHEN 2 THEN ISK2 WHEN 3 THEN ISK3 ELSE ISK4 END
      FROM dbo.TB_KOSULDETAY WHERE KOSUL_KODU = @KosulKodu AND MARKA = @Marka;
    IF @Oran IS NULL
        SELECT @Oran = CASE @N WHEN 1 THEN ISK1 WHEN 2 THEN ISK2 WHEN 3 THEN ISK3 ELSE ISK4 END
          FROM dbo.TB_KOSULDETAY WHERE KOSUL_KODU = @KosulKodu AND MARKA = '';
    RETURN ISNULL(@Oran, 0);
END;
GO

-- The largest extra discount a representative may give on the item (0 for an unknown item).
CREATE OR ALTER FUNCTION dbo.af_IskontoKisiti (@StokKodu VARCHAR(35))
RETURNS INT
AS
BEGIN
    DECLARE @Kisit INT;
    SELECT @Kisit = ISK_KISIT FROM dbo.TB_STOKSABIT WHERE STOK_KODU = @StokKodu;
    RETURN ISNULL(@Kisit, 0);
END;
GO

-- The amount to the cent by the program's money rule: to ten decimals first, so that 1.005
-- (1.00499999... in binary) counts as 1.005, then halves away from zero (ROUND on a decimal).
CREATE OR ALTER FUNCTION dbo.af_Kurus (@Tutar FLOAT)
RETURNS FLOAT
AS
BEGIN
    IF @Tutar IS NULL
        RETURN NULL;
    DECLARE @Kurus FLOAT;
    SELECT @Kurus = CAST(ROUND(CAST(@Tutar AS DECIMAL(38, 10)), 2) AS FLOAT);
    RETURN @Kurus;
END;
GO
