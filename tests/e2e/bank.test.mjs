// The bank and the insurer, played in Chromium: borrow, repay, insure, claim.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browser, server } from '../support/browser-session.mjs';
import { engineCall, gameAfter, openWithSave } from '../support/game.mjs';

const FOUNDED = [{ type: 'found', home: 'lumeth' }];

async function open(path, state) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await openWithSave(page, server.url, path, state);
  // Read texts as written, not as the wooden lettering shows them in capitals.
  await page.addStyleTag({ content: '* { text-transform: none !important; }' });
  return { page, errors };
}

/** Waits for the notice with exactly this text. An off-style button is clicked with `force`: a player can click it. */
async function toast(page, text) {
  await page.locator('.toast', { hasText: text }).waitFor({ timeout: 5000 });
  assert.equal((await page.locator('.toast').last().innerText()).trim(), text);
}

const saved = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('quaymark.save.v2')));
const text = async (locator) => (await locator.innerText()).replace(/\s+/g, ' ').trim();

test('a loan is chosen, taken and repaid in full at the bank', async () => {
  const { page, errors } = await open('/game/bank', await gameAfter(FOUNDED));
  const offer = page.getByRole('region', { name: 'Take a loan' });
  assert.equal(await text(offer.locator('.finance-badge')), '✓ You can borrow up to 4,298 gold');
  // The amount starts at all that is available.
  await page.getByRole('button', { name: 'Borrow 4,298 gold' }).waitFor();
  await offer.getByRole('group', { name: 'Quick amounts' }).getByRole('button', { name: '25%' }).click();
  assert.equal(await text(offer.locator('output')), '1,074 gold');
  assert.match(await text(offer), /Interest of 64 gold every 30 days; 1,074 gold to repay within 120 days\./);
  // The slider answers the keyboard: Home is the smallest loan.
  await page.getByRole('slider', { name: 'Amount' }).focus();
  await page.keyboard.press('Home');
  assert.equal(await text(offer.locator('output')), '100 gold');
  await offer.getByRole('button', { name: 'All' }).click();
  await offer.getByRole('button', { name: '25%' }).click();
  await page.getByRole('button', { name: 'Borrow 1,074 gold' }).click();
  await toast(page, 'The bank of Lumeth lends you 1,074 gold.');
  assert.equal(await text(page.locator('.place-gold')), 'Treasury 3,574 gold');

  const loans = page.getByRole('region', { name: 'Your loans' });
  assert.match(await text(loans), /1,074 gold owed/);
  assert.match(await text(loans), /Bank of Lumeth 1,074 gold/);
  assert.match(await text(loans), /6% every 30 days · next interest 64 gold in 30 days · due in 120 days/);

  // A second loan here is refused with its reason, and the click changes nothing.
  assert.equal(await text(offer.locator('.finance-badge')), '✕ Repay your loan here first');
  assert.equal(await offer.getByRole('slider').count(), 0);
  const before = await saved(page);
  await offer.getByRole('button', { name: 'Repay your loan here first' }).click({ force: true });
  await toast(page, 'Repay your loan here first');
  assert.deepEqual(await saved(page), before);

  await loans.getByRole('button', { name: 'Repay in full' }).click();
  await toast(page, 'Repaid 1,074 gold to the bank of Lumeth.');
  assert.match(await text(loans), /The house owes nothing\./);
  assert.equal(await text(page.locator('.place-gold')), 'Treasury 2,500 gold');
  // Repaid in full, the loan's gold is available again.
  assert.equal(await text(offer.locator('.finance-badge')), '✓ You can borrow up to 4,298 gold');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a loan larger than the treasury is repaid in part, then not at all while the treasury is empty', async () => {
  const game = await gameAfter([...FOUNDED, { type: 'borrow', port: 'lumeth', amount: 2000 }]);
  const { page, errors } = await open('/game/bank', { ...game, gold: 700 });
  const loans = page.getByRole('region', { name: 'Your loans' });
  await loans.getByRole('button', { name: 'Repay 700' }).click();
  await toast(page, 'Repaid 700 gold to the bank of Lumeth.');
  assert.match(await text(loans), /Bank of Lumeth 1,300 gold/);
  assert.equal(await text(page.locator('.place-gold')), 'Treasury 0 gold');

  const empty = loans.getByRole('button', { name: 'Repay 0' });
  assert.equal(await empty.getAttribute('aria-disabled'), 'true');
  const before = await saved(page);
  await empty.click({ force: true });
  await toast(page, 'The treasury is empty.');
  assert.deepEqual(await saved(page), before);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a bank where no ship of the house lies names the reason and lists every bank', async () => {
  const { page } = await open('/game/bank', await gameAfter([...FOUNDED, { type: 'view', port: 'kesh' }]));
  assert.equal(await text(page.getByRole('heading', { level: 1 })), 'Bank of Kesh Amar');
  assert.equal(await text(page.locator('.place-terms')), 'Interest here: 4% every 30 days');
  const offer = page.getByRole('region', { name: 'Take a loan' });
  assert.equal(await text(offer.locator('.finance-badge')), '✕ None of your ships is docked at Kesh Amar');
  await offer.getByRole('button', { name: 'None of your ships is docked at Kesh Amar' }).click({ force: true });
  await toast(page, 'None of your ships is docked at Kesh Amar');
  const banks = page.getByRole('region', { name: 'Banks of the known world' }).locator('li');
  assert.equal(await banks.count(), 16);
  assert.equal(await text(banks.nth(3)), 'Ostrava Reach 8% 60% of valuation');
  assert.equal(await text(page.locator('.banks-row.here')), 'Kesh Amar 4% 35% of valuation');
  await page.getByRole('link', { name: '← Kesh Amar' }).click();
  assert.equal(new URL(page.url()).pathname, '/game/town');
  await page.close();
});

test('a ship is insured, her loss claimed, and her plan cancelled at the insurer', async () => {
  const { page, errors } = await open('/game/insurer', await gameAfter(FOUNDED));
  assert.equal(await text(page.locator('.place-terms')), 'Promotion here: 15% off every premium');
  const card = page.getByRole('region', { name: 'Insurance for Aurelia' });
  assert.match(await text(card), /Aurelia Cog · 3,000 gold Docked at Lumeth/);
  const rows = card.locator('li');
  assert.deepEqual(
    (await rows.allInnerTexts()).map((row) => row.replace(/\s+/g, ' ').trim()),
    [
      '×1 insured for 3,000 gold 51 gold every 30 days · 15% off every premium Pay 51',
      '×2 insured for 6,000 gold 115 gold every 30 days · 15% off every premium Pay 115',
      '×3 insured for 9,000 gold 191 gold every 30 days · 15% off every premium Pay 191',
      '×5 insured for 15,000 gold 357 gold every 30 days · 15% off every premium Pay 357',
    ],
  );
  const claims = page.getByRole('region', { name: 'Claims' });
  assert.equal(await text(claims), 'Claims to collect No claims are open. A loss on an insured ship appears here.');

  await card.getByRole('button', { name: 'Pay 115' }).click();
  await toast(page, 'Aurelia is insured for 6,000 gold · − 115 gold');
  assert.match(await text(card), /Insured 6,000 Cover left 6,000 Premium 115/);
  assert.match(await text(card), /✓ Insured ×2 at Lumeth · 120 days left/);
  assert.match(await text(card), /Next premium of 115 gold in 30 days\. If the treasury cannot pay it, the plan lapses\./);

  // A storm costs her 7,000 in repairs: the cover pays what it has, 6,000.
  const { state: struck } = await engineCall('loseCargo', {
    state: await saved(page),
    shipId: 's1',
    kind: 'storm',
    percent: 50,
    extra: 7000,
  });
  await page.close();
  const second = await open('/game/insurer', struck);
  const claimsAfter = second.page.getByRole('region', { name: 'Claims' });
  assert.equal(
    await text(claimsAfter),
    'Claims to collect · 6,000 gold Aurelia · thunderstorm Loss of 7,000 gold · the cover pays 6,000 Claim 6,000 gold',
  );
  const cardAfter = second.page.getByRole('region', { name: 'Insurance for Aurelia' });
  assert.match(await text(cardAfter), /Cover left 0/);
  await claimsAfter.getByRole('button', { name: 'Claim 6,000 gold' }).click();
  await toast(second.page, 'The insurer pays 6,000 gold for Aurelia.');
  assert.equal(await text(second.page.locator('.place-gold')), 'Treasury 8,385 gold');
  assert.match(await text(claimsAfter), /No claims are open\./);

  await cardAfter.getByRole('button', { name: 'Cancel the plan' }).click();
  await toast(second.page, 'The insurance on Aurelia is cancelled.');
  assert.equal(await cardAfter.locator('li').count(), 4);
  assert.deepEqual([...errors, ...second.errors], []);
  await second.page.close();
});

test('a free month is signed for nothing, then used for the year; a ship elsewhere cannot sign', async () => {
  // Day 120 starts the period in which Kesh Amar's insurer gives the first month free.
  const game = await gameAfter([{ type: 'found', home: 'kesh' }]);
  const { page } = await open('/game/insurer', { ...game, day: 120 });
  assert.equal(await text(page.locator('.place-terms')), 'Promotion here: First 30 days free');
  const card = page.getByRole('region', { name: 'Insurance for Aurelia' });
  assert.equal(await card.getByRole('button', { name: 'Sign · free' }).count(), 4);
  assert.match(await text(card.locator('li').first()), /60 gold every 30 days · first 30 days free/);
  await card.getByRole('button', { name: 'Sign · free' }).first().click();
  await toast(page, 'Aurelia is insured for 3,000 gold · first 30 days free');
  await card.getByRole('button', { name: 'Cancel the plan' }).click();
  assert.match(await text(card.locator('li').first()), /60 gold every 30 days · her free month is used for this year Pay 60/);
  const after = await saved(page);
  await page.close();

  // At another port's insurer she is not docked: the rows stay, their buttons say why.
  const elsewhere = await open('/game/insurer', { ...after, view: 'lumeth' });
  const cardThere = elsewhere.page.getByRole('region', { name: 'Insurance for Aurelia' });
  assert.match(await text(cardThere), /✕ Aurelia must be docked at Lumeth to sign a plan here/);
  const pay = cardThere.getByRole('button', { name: /^Pay / }).first();
  assert.equal(await pay.getAttribute('aria-disabled'), 'true');
  await pay.click({ force: true });
  await toast(elsewhere.page, 'Aurelia is not docked here');
  assert.deepEqual(await saved(elsewhere.page), { ...after, view: 'lumeth' });
  await elsewhere.page.close();
});
