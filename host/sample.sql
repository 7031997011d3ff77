PRAGMA synchronous = OFF;
BEGIN;

CREATE TABLE customers (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT, city TEXT, country TEXT, joined DATE);
INSERT INTO customers VALUES
    (1, 'Ada Lindqvist', 'ada@example.com', 'Malmö', 'Sweden', '2023-02-11'),
    (2, 'Brian O''Brien', 'brian@example.com', 'Cork', 'Ireland', '2023-05-30'),
    (3, 'Chiara Rossi', 'chiara@example.com', 'Torino', 'Italy', '2023-09-04'),
    (4, 'Daisuke Mori', NULL, 'Sapporo', 'Japan', '2024-01-19'),
    (5, 'Efua Mensah', 'efua@example.com', 'Kumasi', 'Ghana', '2024-03-22'),
    (6, 'Fionn Walsh', 'fionn@example.com', 'Cork', 'Ireland', '2024-08-08');

CREATE TABLE employees (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, title TEXT, manager_id INTEGER REFERENCES employees);
INSERT INTO employees VALUES
    (1, 'Greta Huber', 'Owner', NULL), (2, 'Hassan Idris', 'Sales', 1), (3, 'Inês Prata', 'Sales', 1);

CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
INSERT INTO categories VALUES (1, 'Tea'), (2, 'Coffee'), (3, 'Tableware');

CREATE TABLE suppliers (id INTEGER PRIMARY KEY, name TEXT NOT NULL, country TEXT);
INSERT INTO suppliers VALUES
    (1, 'Misty Hill Gardens', 'India'), (2, 'Finca del Alba', 'Colombia'), (3, 'Kiln and Wheel', 'Portugal');

CREATE TABLE products (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, category_id INTEGER REFERENCES categories,
    supplier_id INTEGER REFERENCES suppliers, price REAL NOT NULL, stock INTEGER NOT NULL);
INSERT INTO products VALUES
    (1, 'First flush, 100 g', 1, 1, 12.5, 40), (2, 'Breakfast blend, 250 g', 1, 1, 8.0, 120),
    (3, 'Espresso beans, 1 kg', 2, 2, 24.0, 35), (4, 'Filter roast, 500 g', 2, 2, 14.5, 0),
    (5, 'Stoneware teapot', 3, 3, 38.0, 12), (6, 'Mug', 3, 3, 9.5, 80);

CREATE TABLE orders (
    id INTEGER PRIMARY KEY, customer_id INTEGER NOT NULL REFERENCES customers,
    employee_id INTEGER REFERENCES employees, placed DATE NOT NULL, status TEXT NOT NULL, total REAL NOT NULL);
INSERT INTO orders VALUES
    (1, 1, 2, '2024-04-02', 'shipped', 63.0), (2, 2, 2, '2024-04-17', 'shipped', 48.0),
    (3, 1, 3, '2024-06-09', 'shipped', 19.0), (4, 3, NULL, '2024-07-21', 'cancelled', 14.5),
    (5, 4, 3, '2024-09-13', 'shipped', 114.0), (6, 5, 2, '2024-10-01', 'open', 40.0),
    (7, 2, NULL, '2024-10-05', 'open', 33.5);

CREATE TABLE order_items (
    order_id INTEGER NOT NULL REFERENCES orders, product_id INTEGER NOT NULL REFERENCES products,
    quantity INTEGER NOT NULL, "unit price" REAL NOT NULL, PRIMARY KEY (order_id, product_id));
INSERT INTO order_items VALUES
    (1, 1, 2, 12.5), (1, 5, 1, 38.0), (2, 3, 2, 24.0), (3, 6, 2, 9.5), (4, 4, 1, 14.5),
    (5, 5, 2, 38.0), (5, 6, 4, 9.5), (6, 2, 5, 8.0), (7, 3, 1, 24.0), (7, 6, 1, 9.5);

CREATE TABLE "product reviews" (
    id INTEGER PRIMARY KEY, product_id INTEGER NOT NULL REFERENCES products, stars INTEGER NOT NULL, remark TEXT);
INSERT INTO "product reviews" VALUES
    (1, 1, 5, 'Light and flowery'), (2, 3, 4, NULL), (3, 5, 5, 'Pours without a drip'), (4, 6, 3, 'A little small');

CREATE VIEW open_orders AS SELECT id, customer_id, placed, total FROM orders WHERE status = 'open';

COMMIT;
