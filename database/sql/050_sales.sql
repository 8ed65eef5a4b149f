-- Goods documents: one header table and one line table for goods invoices (TIPI 'CF'), retail slips ('PF') and
-- stock and opening slips ('SF'). The lines are the only stock movements.

CREATE GENERATOR GEN_TBLFATURABAS_ID;

CREATE TABLE TBLFATURABAS (
  ID                 BIGINT NOT NULL,
  CARIID             BIGINT,
  KASAID             BIGINT,
  HSPID              BIGINT,
  DNMID              INTEGER,
  FATKOD             VARCHAR(20),
  TARIH              DATE,
  SAAT               TIME,
  ISLEMTIPI          VARCHAR(30),
  ISLEMADI           VARCHAR(30),
  FIRMAADI           VARCHAR(200),
  FIRMAADRES         VARCHAR(200),
  TELEFON            VARCHAR(20),
  IL                 VARCHAR(20),
  ILCE               VARCHAR(20),
  VERGIDAIRE         VARCHAR(50),
  VERGINO            VARCHAR(50),
  FATURANO           VARCHAR(20),
  FATURATARIH        DATE,
  FATURASAAT         TIME,
  IRSALIYENO         VARCHAR(20),
  IRSTARIH           DATE,
  IRSSAAT            TIME,
  FIILITESLIMTARIHI  DATE,
  FATURATURU         VARCHAR(20),
  FATTUTAR           DOUBLE PRECISION,
  FATINDIRIM         DOUBLE PRECISION,
  TEVDURUM           VARCHAR(20),
  TEVKIFATPAY        FLOAT,
  TEVKIFATPAYDA      FLOAT,
  KDVTUTAR           DOUBLE PRECISION,
  -- Withheld VAT: KDVTUTAR / TEVKIFATPAYDA * TEVKIFATPAY on a 'Tevkifatlı' document, else 0 (also for a zero
  -- denominator). The literal is 'Tevkifatlı' in WIN1254 bytes, so the script's own encoding cannot change it.
  TEVKIFATTUT        DOUBLE PRECISION COMPUTED BY (
                       CASE WHEN TEVDURUM = _WIN1254 x'5465766B696661746CFD' AND COALESCE(TEVKIFATPAYDA, 0) <> 0
                            THEN COALESCE(KDVTUTAR, 0) / TEVKIFATPAYDA * COALESCE(TEVKIFATPAY, 0)
                            ELSE 0 END),
  -- VAT collected: the VAT less the withheld share.
  TAHEDILENKDV       DOUBLE PRECISION COMPUTED BY (COALESCE(KDVTUTAR, 0) - TEVKIFATTUT),
  -- Net posted to the account: the line nets less the document discount; under withholding the withheld VAT is
  -- taken off as well (gross - line discounts + VAT collected - discount).
  FATNETTUTAR        DOUBLE PRECISION COMPUTED BY (COALESCE(FATTUTAR, 0) - TEVKIFATTUT - COALESCE(FATINDIRIM, 0)),
  VADESI             DATE,
  VADEDRM            VARCHAR(20),
  DOVIZ              VARCHAR(10),
  DOVIZBRFIYAT       DOUBLE PRECISION,
  GCKOD              VARCHAR(20),
  ILGILINOT          VARCHAR(300),
  TIPI               VARCHAR(10),
  ACIKLAMA1          VARCHAR(50),
  ACIKLAMA2          VARCHAR(50),
  ACIKLAMA3          VARCHAR(50),
  SAVEUSER           VARCHAR(50),
  SAVEDATE           TIMESTAMP,
  EDITUSER           VARCHAR(50),
  EDITDATE           TIMESTAMP,
  CONSTRAINT PK_TBLFATURABAS PRIMARY KEY (ID)
);

SET TERM ^ ;
CREATE TRIGGER TBLFATURABAS_BI FOR TBLFATURABAS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLFATURABAS_ID;
END^
SET TERM ; ^

-- Document lines. GCKOD: 'G' entry/purchase, 'C' exit/sale, 'AI' purchase return, 'SI' sales return.
-- BARKOD, STOKKOD, STOKCINSI and GRUP are copies of the stock card's columns and take their widths.
CREATE GENERATOR GEN_TBLFATURAHAR_ID;

CREATE TABLE TBLFATURAHAR (
  ID                 BIGINT NOT NULL,
  FATID              BIGINT,
  STOKID             BIGINT,
  DIGERADI           VARCHAR(100),
  DEPOADI            VARCHAR(20),
  BARKOD             VARCHAR(50),
  STOKKOD            VARCHAR(20),
  STOKCINSI          VARCHAR(100),
  GRUP               VARCHAR(30),
  ADETMIKTAR         DOUBLE PRECISION,
  EN                 DOUBLE PRECISION,
  BOY                DOUBLE PRECISION,
  MIKTAR             DOUBLE PRECISION,
  BIRIM              VARCHAR(20),
  FIYAT              DOUBLE PRECISION,
  ISK1               DOUBLE PRECISION,
  ISK2               DOUBLE PRECISION,
  KDV                DOUBLE PRECISION,
  KDVGRUP            VARCHAR(10),
  GCKOD              VARCHAR(5),
  DOVIZ              VARCHAR(20),
  SONKULTARIH        DATE,
  TESLIMTARIHI       DATE,
  AMBALAJDURUM       VARCHAR(20),
  EMANETDRM          VARCHAR(20),
  -- Line amounts as the invoice form computes them: a NULL discount or VAT rate counts as 0; a line without
  -- quantity or price has no amounts (NULL), exactly like the form.
  BRUTTUTAR          DOUBLE PRECISION COMPUTED BY (MIKTAR * FIYAT),
  ISK1TUTAR          DOUBLE PRECISION COMPUTED BY (BRUTTUTAR * COALESCE(ISK1, 0) / 100),
  ISK2TUTAR          DOUBLE PRECISION COMPUTED BY ((BRUTTUTAR - ISK1TUTAR) * COALESCE(ISK2, 0) / 100),
  KDVTUTAR           DOUBLE PRECISION COMPUTED BY ((BRUTTUTAR - ISK1TUTAR - ISK2TUTAR) * COALESCE(KDV, 0) / 100),
  NETTUTAR           DOUBLE PRECISION COMPUTED BY (BRUTTUTAR - ISK1TUTAR - ISK2TUTAR + KDVTUTAR),
  -- Quantity and net split by direction: the line's value in its own column, 0 in the other three, never NULL,
  -- so that differences of sums (on hand = in - purchase returns - out + sales returns) stay numbers.
  GIRISMIKTAR        DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'G' THEN COALESCE(MIKTAR, 0) ELSE 0 END),
  CIKISMIKTAR        DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'C' THEN COALESCE(MIKTAR, 0) ELSE 0 END),
  ALISIADEMIKTAR     DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'AI' THEN COALESCE(MIKTAR, 0) ELSE 0 END),
  SATISIADEMIKTAR    DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'SI' THEN COALESCE(MIKTAR, 0) ELSE 0 END),
  NETTUTARGIRIS      DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'G' THEN COALESCE(NETTUTAR, 0) ELSE 0 END),
  NETTUTARCIKIS      DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'C' THEN COALESCE(NETTUTAR, 0) ELSE 0 END),
  NETTUTARALISIADE   DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'AI' THEN COALESCE(NETTUTAR, 0) ELSE 0 END),
  NETTUTARSATISIADE  DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'SI' THEN COALESCE(NETTUTAR, 0) ELSE 0 END),
  -- Unit price of an entry line / an exit line; NULL on lines of other directions so that AVG() over all lines
  -- of an item averages only the lines of that direction.
  GIRISFIYAT         DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'G' THEN FIYAT END),
  CIKISFIYAT         DOUBLE PRECISION COMPUTED BY (CASE WHEN GCKOD = 'C' THEN FIYAT END),
  CONSTRAINT PK_TBLFATURAHAR PRIMARY KEY (ID)
);

SET TERM ^ ;
CREATE TRIGGER TBLFATURAHAR_BI FOR TBLFATURAHAR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLFATURAHAR_ID;
END^
SET TERM ; ^
