-- only the office over 25 %
-- Office 001: the "other" position is 30 % of its total; 002 exactly 25 %; 003 totals zero.
INSERT INTO mirel_f0900 (sandi_kantor, sandi_pos, jumlah) VALUES ('001', '1299990000', 30), ('001', '1201000000', 70), ('002', '1299990000', 25), ('002', '1201000000', 75), ('003', '1299990000', 10), ('003', '1201000000', -10);
INSERT INTO mirel_f0901 (sandi_kantor, uraian, jumlah) VALUES ('001', 'Lain A', 30), ('002', 'Lain B', 25), ('003', 'Lain C', 10);
