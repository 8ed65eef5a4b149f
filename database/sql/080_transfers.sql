-- Transfer numbers a save has taken. Two rows of a transfer share a number ("last + 1" of their ledger);
-- the unique key makes a second computer that computed the same number, while the first one's save is
-- still open, see the number as taken and take the next one instead of sharing it.
CREATE GENERATOR GEN_TBLVIRMANNO_ID;

CREATE TABLE TBLVIRMANNO (
  ID        BIGINT NOT NULL,
  TABLO     VARCHAR(31),
  VIRMANNO  BIGINT,
  CONSTRAINT PK_TBLVIRMANNO PRIMARY KEY (ID),
  CONSTRAINT UNQ_TBLVIRMANNO UNIQUE (TABLO, VIRMANNO)
);

SET TERM ^ ;
CREATE TRIGGER TBLVIRMANNO_BI FOR TBLVIRMANNO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLVIRMANNO_ID;
END^
SET TERM ; ^
