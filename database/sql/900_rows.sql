-- The rows that come with the template: the four VAT groups (the program never inserts or deletes them, only
-- edits KDVORAN). A new stock card takes the first group by ID, so 1.GRUP carries the standard rate.
INSERT INTO TBLSTOKKDV (ID, KDVGRUP, KDVORAN) VALUES (1, '1.GRUP', 20);
INSERT INTO TBLSTOKKDV (ID, KDVGRUP, KDVORAN) VALUES (2, '2.GRUP', 10);
INSERT INTO TBLSTOKKDV (ID, KDVGRUP, KDVORAN) VALUES (3, '3.GRUP', 1);
INSERT INTO TBLSTOKKDV (ID, KDVGRUP, KDVORAN) VALUES (4, '4.GRUP', 0);
SET GENERATOR GEN_TBLSTOKKDV_ID TO 4;
