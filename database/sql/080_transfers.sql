-- Transfer numbers a save has taken. The two rows of a transfer share a number ("last + 1" of their ledger);
-- the key makes a second computer that computed the same number, while the first one's save is still open
-- or after it committed, see the number as taken and take the next one instead of sharing it. The key is the
-- number and its ledger together: ID = number * 10 + ledger (0 accounts, 1 cash boxes, 2 bank accounts).
CREATE GENERATOR GEN_TBLVIRMANNO_ID;

CREATE TABLE TBLVIRMANNO (
  ID        BIGINT NOT NULL,
  TABLO     VARCHAR(31),
  VIRMANNO  BIGINT,
  CONSTRAINT PK_TBLVIRMANNO PRIMARY KEY (ID)
);

SET TERM ^ ;
CREATE TRIGGER TBLVIRMANNO_BI FOR TBLVIRMANNO ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
  IF (NEW.ID IS NULL) THEN NEW.ID = NEXT VALUE FOR GEN_TBLVIRMANNO_ID;
END^
SET TERM ; ^
