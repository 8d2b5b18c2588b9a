/*
 * Fits the logistic regression by turning each sample into a signed feature vector, so that a
 * logit is one dot product, and running Newton's method on the penalised log-loss. Each iteration
 * builds the gradient and the Hessian, solves for the step by Cholesky and halves the step until
 * the objective does not grow. The free weights live in one flat vector during the fit and are
 * spread over the four arrays of Weights at the end. Logit and MeanLogLoss work on those arrays
 * directly, so their signs and indices must agree with the feature layout.
 */
#include "tools/fit_evaluation/logistic_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace menrak::fit {

namespace {

using strong::kCombinationCount;

// The free weights: own, other, best own and best other, kNothing left out of each.
constexpr int kFreeCodes = kCombinationCount - 1;
// Four blocks of kFreeCodes in a row: own, other, best own, best other. Features and WeightsOf
// both rely on this order, and code c sits at index c - 1 of its block.
constexpr int kFeatureCount = 4 * kFreeCodes;
using Vector = std::array<double, kFeatureCount>;
using Matrix = std::array<Vector, kFeatureCount>;

constexpr int kMaxIterations = 100;
constexpr int kMaxHalvings = 40;
constexpr double kStepTolerance = 1e-10;

// The sample's features, signed so that the logit is their dot product with the free weights.
Vector Features(const Sample& sample) {
    Vector features{};
    for (int i = 0; i < kFreeCodes; ++i) {
        features[i] = sample.own[i + 1];
        features[kFreeCodes + i] = -sample.other[i + 1];
    }
    // A strongest code of 0 sets no feature. That agrees with Logit, which then adds a weight that
    // stays 0.
    if (sample.best_own > 0) features[2 * kFreeCodes + sample.best_own - 1] = 1;
    if (sample.best_other > 0) features[3 * kFreeCodes + sample.best_other - 1] = -1;
    return features;
}

// Undoes the layout of Features. Index 0 of each array is not written and keeps the 0 of its
// initialiser.
Weights WeightsOf(const Vector& free) {
    Weights weights;
    for (int i = 0; i < kFreeCodes; ++i) {
        weights.own[i + 1] = free[i];
        weights.other[i + 1] = free[kFreeCodes + i];
        weights.best_own[i + 1] = free[2 * kFreeCodes + i];
        weights.best_other[i + 1] = free[3 * kFreeCodes + i];
    }
    return weights;
}

double Dot(const Vector& a, const Vector& b) {
    double sum = 0;
    for (int i = 0; i < kFeatureCount; ++i)
        sum += a[i] * b[i];
    return sum;
}

// log(1 + e^z), without overflow.
double Softplus(double z) {
    // The exponent is never positive. At z = 1000 a plain e^z would be infinite; here the maximum
    // gives 1000 and the second term adds 0.
    return std::max(z, 0.0) + std::log1p(std::exp(-std::abs(z)));
}

// The log-loss of the logit z where the result is y.
double LogLoss(double z, double y) {
    // Equals -y log p - (1 - y) log(1 - p) with p = Sigmoid(z), and so holds for a draw's y = 0.5
    // or any chance between 0 and 1 too. At z = 0 it is log 2, about 0.693, whatever y is.
    return Softplus(z) - y * z;
}

double Sigmoid(double z) {
    // Each branch takes the exponential of a number that is at most 0, so a large logit cannot
    // turn the quotient into infinity over infinity.
    return z >= 0 ? 1 / (1 + std::exp(-z)) : std::exp(z) / (1 + std::exp(z));
}

double Objective(const std::vector<Vector>& features, std::span<const Sample> samples,
                 const Vector& w, double l2) {
    double sum = 0.5 * l2 * Dot(w, w);
    for (std::size_t s = 0; s < samples.size(); ++s)
        sum += LogLoss(Dot(features[s], w), samples[s].result);
    return sum;
}

// Solves a x = b for the symmetric positive definite a by its Cholesky factor.
Vector Solve(Matrix a, Vector b) {
    // Column by column, the lower triangle of the copy is overwritten with the factor L; the upper
    // triangle is never read. The square root and the divisions need a positive definite matrix,
    // which an l2 above 0 on the Hessian's diagonal provides.
    for (int j = 0; j < kFeatureCount; ++j) {
        for (int k = 0; k < j; ++k)
            a[j][j] -= a[j][k] * a[j][k];
        a[j][j] = std::sqrt(a[j][j]);
        for (int i = j + 1; i < kFeatureCount; ++i) {
            for (int k = 0; k < j; ++k)
                a[i][j] -= a[i][k] * a[j][k];
            a[i][j] /= a[j][j];
        }
    }
    // Forward substitution, L y = b, with y replacing b.
    for (int i = 0; i < kFeatureCount; ++i) {
        for (int k = 0; k < i; ++k)
            b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
    // Back substitution with the transpose of L, hence a[k][i] in place of a[i][k].
    for (int i = kFeatureCount - 1; i >= 0; --i) {
        for (int k = i + 1; k < kFeatureCount; ++k)
            b[i] -= a[k][i] * b[k];
        b[i] /= a[i][i];
    }
    return b;
}

}  // namespace

double Logit(const Weights& weights, const Sample& sample) {
    double sum = 0;
    for (int c = 0; c < kCombinationCount; ++c)
        sum += weights.own[c] * sample.own[c] - weights.other[c] * sample.other[c];
    return sum + weights.best_own[sample.best_own] - weights.best_other[sample.best_other];
}

double MeanLogLoss(const Weights& weights, std::span<const Sample> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const Sample& sample : samples)
        sum += LogLoss(Logit(weights, sample), sample.result);
    return sum / static_cast<double>(samples.size());
}

Weights FitLogistic(std::span<const Sample> samples, double l2) {
    std::vector<Vector> features;
    features.reserve(samples.size());
    for (const Sample& sample : samples)
        features.push_back(Features(sample));

    // At zero weights every logit is 0 and every chance 0.5. A feature that is 0 in all samples
    // has a zero gradient here, so its weight never moves.
    Vector w{};
    double objective = Objective(features, samples, w, l2);
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        // The gradient and the Hessian of the objective at w.
        Vector gradient;
        Matrix hessian{};
        for (int i = 0; i < kFeatureCount; ++i) {
            gradient[i] = l2 * w[i];
            hessian[i][i] = l2;
        }
        for (std::size_t s = 0; s < samples.size(); ++s) {
            const Vector& x = features[s];
            const double p = Sigmoid(Dot(x, w));
            const double curvature = p * (1 - p);
            for (int i = 0; i < kFeatureCount; ++i) {
                // A zero feature adds nothing to its gradient entry or its Hessian row, so the
                // inner loop is skipped.
                if (x[i] == 0) continue;
                gradient[i] += (p - samples[s].result) * x[i];
                for (int j = 0; j <= i; ++j)
                    hessian[i][j] += curvature * x[i] * x[j];
            }
        }
        for (int i = 0; i < kFeatureCount; ++i) {
            for (int j = 0; j < i; ++j)
                hessian[j][i] = hessian[i][j];
        }
        const Vector step = Solve(hessian, gradient);

        // The full Newton step, halved until the objective does not grow.
        double scale = 1;
        Vector next;
        double next_objective = objective;
        // At most 41 trials, the last with scale 2^-40. The break leaves scale at the accepted
        // value, which the convergence test below uses.
        for (int halving = 0; halving <= kMaxHalvings; ++halving, scale /= 2) {
            for (int i = 0; i < kFeatureCount; ++i)
                next[i] = w[i] - scale * step[i];
            next_objective = Objective(features, samples, next, l2);
            if (next_objective <= objective) break;
        }
        // No trial was good enough, so w stays at the last accepted point and the fit ends there.
        if (next_objective > objective) break;
        w = next;
        objective = next_objective;
        double largest = 0;
        for (const double s : step)
            largest = std::max(largest, std::abs(scale * s));
        if (largest < kStepTolerance) break;
    }
    return WeightsOf(w);
}

}  // namespace menrak::fit
