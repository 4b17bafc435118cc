-- only the office over 25 %
-- Office 001: the "other" line is 30 % of its Form 1400 total; 002 exactly 25 %; 003 totals zero.
INSERT INTO mirel_f1400 (sandi_kantor, sandi_pos, jumlah) VALUES ('001', '2299990000', 30), ('001', '2201000000', 70), ('002', '2299990000', 25), ('002', '2201000000', 75), ('003', '2299990000', 10), ('003', '2201000000', -10);
INSERT INTO mirel_f1401 (sandi_kantor, uraian, jumlah) VALUES ('001', 'Titipan A', 30), ('002', 'Titipan B', 25), ('003', 'Titipan C', 10);
